#pragma once
// The countdown label shared by the deathmatch and the payload panels: minutes, then ":" or
// ":0" (seconds below 10), then seconds, both truncated; it turns kCountdownRed once under
// kCountdownRedBelow seconds, and the mode's result is declared once under kCountdownEnd.
#include <cmath>
#include <string>

#include "platform/core/Color.h"

namespace hf {

inline constexpr float kCountdownRedBelow = 11.0f;
inline constexpr float kCountdownEnd = 1.0f;
inline const Color kCountdownRed{235.0f / 255.0f, 24.0f / 255.0f, 24.0f / 255.0f, 1.0f};

inline std::string CountdownText(float remained) {
    const int minutes = static_cast<int>(std::floor(remained / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(remained, 60.0f)));
    return std::to_string(minutes) + (seconds > 9 ? ":" : ":0") + std::to_string(seconds);
}

}  // namespace hf
