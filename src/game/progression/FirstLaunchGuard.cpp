#include "game/progression/FirstLaunchGuard.h"

#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunch.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

bool FirstLaunchGuard::WriteDefaultsIfFresh() {
    if (PlayerPrefs::GetInt(prefs::launch) != 0) return false;
    Log::Info("No first-launch values in the store: writing the defaults before the match");
    // A scene-less Currency only encodes the balances; the scene's own one decodes them on Start.
    Currency currency;
    currency.UseCharts(EconomyCharts::Shared());
    FirstLaunch::SetDefault(currency);
    return true;
}

}  // namespace hf
