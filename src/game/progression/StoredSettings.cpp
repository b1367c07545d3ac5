/*
 * Each reader fetches one preference, tests it against its range and returns either that value or
 * the default handed through Fallback, which logs the mismatch. Nothing here writes to the store,
 * so a bad value warns again on every read.
 */
#include "game/progression/StoredSettings.h"

#include <cmath>
#include <sstream>
#include <string>

#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

template <class T>
std::string Text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T>
T Fallback(std::string_view key, T stored, T low, T high, T fallback) {
    Log::Warning("Stored setting '" + std::string(key) + "' is " + Text(stored) + ", outside " + Text(low) + " to " +
                 Text(high) + ": using " + Text(fallback));
    return fallback;
}

}  // namespace

int32_t StoredSettings::Quality() {
    const int32_t stored = PlayerPrefs::GetInt(prefs::quality);
    // With three levels `last` is 2, so 2 passes while 3 and -1 give kDefaultQuality. An empty
    // list makes it -1, which no index can satisfy.
    const int32_t last = static_cast<int32_t>(QualitySettings::names().size()) - 1;
    if (stored >= 0 && stored <= last) return stored;
    return Fallback(prefs::quality, stored, 0, last, kDefaultQuality);
}

float StoredSettings::Volume() { return Level(prefs::volume, kDefaultVolume); }

float StoredSettings::MusicVolume() {
    // The key is tested first so that an absent one gives full level without a warning.
    return PlayerPrefs::HasKey(prefs::music) ? Level(prefs::music, kDefaultBusVolume) : kDefaultBusVolume;
}

float StoredSettings::EffectsVolume() {
    return PlayerPrefs::HasKey(prefs::effects) ? Level(prefs::effects, kDefaultBusVolume) : kDefaultBusVolume;
}

float StoredSettings::Level(std::string_view key, float fallback) {
    const float stored = PlayerPrefs::GetFloat(key);
    // Both ends belong to the range: 0 and 10 pass, 10.5 and infinity do not.
    if (std::isfinite(stored) && stored >= kMinVolume && stored <= kMaxVolume) return stored;
    return Fallback(key, stored, kMinVolume, kMaxVolume, fallback);
}

}  // namespace hf
