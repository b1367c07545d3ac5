/*
 * Holds one store for the whole process and swaps it on request. Access goes through store(),
 * which fills an empty slot with a memory store, so isOpen() can turn true after a plain read.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Log.h"

namespace hf {
namespace {
std::unique_ptr<PreferenceStore>& Current() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& file) {
    Current().reset();  // close first: the new file may be the same one
    Current() = PreferenceStore::Open(file);
    return Current()->persistent();
}

void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) { Current() = std::move(store); }
void PlayerPrefs::UseMemoryStore() { Current() = PreferenceStore::OpenInMemory(); }
void PlayerPrefs::Close() { Current().reset(); }
bool PlayerPrefs::isOpen() { return Current() != nullptr; }

PreferenceStore& PlayerPrefs::store() {
    if (!Current()) {
        Log::Warning("No preference store is open: keeping preferences in memory, nothing will be saved");
        Current() = PreferenceStore::OpenInMemory();
    }
    return *Current();
}

}  // namespace hf
