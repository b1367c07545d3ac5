#include "game/progression/FirstLaunch.h"

#include <string>

#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"

namespace hf {
namespace {
// Writes the value unless its key is there already; false when it was kept.
bool WriteIfAbsent(const prefs::FirstLaunchValue& v) {
    if (PlayerPrefs::HasKey(v.key)) return false;
    switch (v.kind) {
        case PrefKind::Int: PlayerPrefs::SetInt(v.key, v.intValue); break;
        case PrefKind::Float: PlayerPrefs::SetFloat(v.key, v.floatValue); break;
        case PrefKind::String: PlayerPrefs::SetString(v.key, v.stringValue); break;
    }
    return true;
}

// A balance is there when its amount or its chart position is: then it is the player's, and
// decoding it (recovery included) is Currency's business, not a starting balance's.
bool Stored(std::string_view amountKey, std::string_view positionKey) {
    return PlayerPrefs::HasKey(amountKey) || PlayerPrefs::HasKey(positionKey);
}
}  // namespace

void FirstLaunch::SetDefault(Currency& currency) {
    // One commit with "launch" in it: a first launch is either complete or not begun, so a
    // crash or a full disk half way leads to a fresh first launch next time.
    PrefsTransaction group;
    const auto values = prefs::FirstLaunchValues();
    int kept = 0;
    // The frame rate is set between the last setting and "hero", the table's final key.
    for (const auto& v : values.first(values.size() - 1)) kept += WriteIfAbsent(v) ? 0 : 1;
    Application::SetTargetFrameRate(kTargetFrameRate);
    kept += WriteIfAbsent(values.back()) ? 0 : 1;
    // The saved balance is loaded instead, so the caller's cache shows what the store holds.
    if (Stored(prefs::data_10, prefs::data_12)) {
        currency.LoadCoins();
        ++kept;
    } else {
        currency.SaveCoins(kStartCoins);
    }
    if (Stored(prefs::data_25, prefs::data_27)) {
        currency.LoadGems();
        ++kept;
    } else {
        currency.SaveGems(kStartGems);
    }
    if (Stored(prefs::data_31, prefs::data_39)) {
        currency.LoadCups();
        ++kept;
    } else {
        currency.SaveCups(kStartCups);
    }
    if (kept > 0) {
        Log::Warning("First launch on a store that holds progress: " + std::to_string(kept) +
                     " stored values are kept, only the missing ones are written");
    }
}

}  // namespace hf
