#pragma once
// Readers of the stored settings that have a range. A value outside it (a hand-edited or
// damaged store: -1, 99, 1e308) reads as the setting's first-launch value, with a warning that
// names the key; the stored value itself is left alone. The intro and the settings screens read
// "quality", "volume", "music" and "effects" through these.
#include <cstdint>
#include <string_view>

namespace hf {

class StoredSettings {
public:
    static constexpr int32_t kDefaultQuality = 1;
    static constexpr float kDefaultVolume = 7.0f;
    // The mixer's "volume" parameter runs from silence to full level.
    static constexpr float kMinVolume = 0.0f;
    static constexpr float kMaxVolume = 10.0f;

    // "quality": a level index of QualitySettings (0 to its last level).
    static int32_t Quality();
    // "volume": from kMinVolume to kMaxVolume.
    static float Volume();
    // The buses start at full level: "volume" (7 on a first launch) already sets the overall
    // level, and a further cut on each bus would leave the mix too quiet for a phone speaker.
    static constexpr float kDefaultBusVolume = 10.0f;
    // "music" and "effects": the same range as "volume"; absent reads as kDefaultBusVolume.
    static float MusicVolume();
    static float EffectsVolume();

private:
    static float Level(std::string_view key, float fallback);
};

}  // namespace hf
