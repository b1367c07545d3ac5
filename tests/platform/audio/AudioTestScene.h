#pragma once
// Helpers shared by the audio tests: plain test tones and a listener object.
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Core.h"

namespace hf::testing {

// A sine of `seconds` at `hz`, amplitude 0.5.
inline AudioClip Tone(const std::string& name, float seconds, float hz = 440.0f, int rate = 8000) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return AudioClip::Create(name, rate, std::move(s));
}

// An object with an AudioListener at `position`, turned `yaw` degrees to the right.
inline GameObject& AddListener(Scene& scene, const Vector3& position, float yaw = 0.0f,
                               const std::string& name = "Ears") {
    GameObject& ears = scene.CreateGameObject(name);
    ears.transform().SetPositionAndRotation(position, Quat::Euler(0.0f, yaw, 0.0f));
    ears.AddComponent<AudioListener>();
    return ears;
}

}  // namespace hf::testing
