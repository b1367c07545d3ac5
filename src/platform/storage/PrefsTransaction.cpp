#include "platform/storage/PrefsTransaction.h"

#include "platform/storage/PlayerPrefs.h"

namespace hf {

PrefsTransaction::PrefsTransaction() : store_(&PlayerPrefs::store()) { store_->BeginGroup(); }

PrefsTransaction::~PrefsTransaction() { Commit(); }

bool PrefsTransaction::Commit() {
    if (!open_) return false;
    open_ = false;
    // The store may have been replaced inside the scope (tests); the old one is gone then.
    if (!PlayerPrefs::isOpen() || &PlayerPrefs::store() != store_) return false;
    return store_->EndGroup();
}

}  // namespace hf
