#include "game/progression/FirstLaunch.h"

#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"

namespace hf {
namespace {
void Write(const prefs::FirstLaunchValue& v) {
    switch (v.kind) {
        case PrefKind::Int: PlayerPrefs::SetInt(v.key, v.intValue); break;
        case PrefKind::Float: PlayerPrefs::SetFloat(v.key, v.floatValue); break;
        case PrefKind::String: PlayerPrefs::SetString(v.key, v.stringValue); break;
    }
}
}  // namespace

void FirstLaunch::SetDefault(Currency& currency) {
    // One commit with "launch" in it: a first launch is either complete or not begun, so a
    // crash or a full disk half way leads to a fresh first launch next time.
    PrefsTransaction group;
    const auto values = prefs::FirstLaunchValues();
    // The frame rate is set between the last setting and "hero", the table's final key.
    for (const auto& v : values.first(values.size() - 1)) Write(v);
    Application::SetTargetFrameRate(kTargetFrameRate);
    Write(values.back());
    currency.SaveCoins(kStartCoins);
    currency.SaveGems(kStartGems);
    currency.SaveCups(kStartCups);
}

}  // namespace hf
