#pragma once
// The sound of each map's place, under the action: wind and birds in the yard, gravel and
// distant machinery at the quarry, a low drone and drips in the pit, wind in the wires and a
// distant train on the railway, the hum of the city on the plaza, wind and far-off clanks on the
// training ground. Each is a seamless loop synthesised once per process, played quietly on the
// "Ambience" group (under the effects bus). Headless runs render and play none.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hf {

class Scene;

class Ambience : public Component {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr float kLoopSeconds = 12.0f;
    static constexpr float kVolume = 0.35f;

    std::string map;

    // Mono samples of one loop for `map` (an unknown map gets a plain soft wind).
    static std::vector<float> Render(std::string_view map, int sampleRate = kSampleRate);
    static AudioClip Get(std::string_view map);
    // Adds a looping ambience for `map` to a new object of `scene`.
    static Ambience& AddTo(Scene& scene, std::string_view map);

    void Start() override;
};

}  // namespace hf
