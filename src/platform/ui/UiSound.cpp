/*
 * Raise counts every sound, hook or not, then passes its kind to the hook if one is set.
 */
#include "platform/ui/UiSound.h"

#include <utility>

namespace hf {
namespace {

UiSound::Hook& CurrentHook() {
    // Built on first use, so initialisation order across files does not matter.
    static UiSound::Hook hook;
    return hook;
}

long long& Raised() {
    static long long count = 0;
    return count;
}

}  // namespace

void UiSound::SetHook(Hook hook) { CurrentHook() = std::move(hook); }

void UiSound::Raise(UiSoundKind kind) {
    ++Raised();
    if (const Hook& hook = CurrentHook()) hook(kind);
}

long long UiSound::raisedCount() { return Raised(); }

}  // namespace hf
