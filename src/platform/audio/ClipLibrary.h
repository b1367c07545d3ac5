#pragma once
// The game's sounds by name, synthesised once per process (see ClipSynth for the names). The
// audio service preloads them at start-up; any Get before that synthesises on the spot.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hf {

class ClipLibrary {
public:
    // The named clip (the same shared clip on every call). An unknown name logs a warning
    // and gives an empty clip, which plays nothing.
    static AudioClip Get(std::string_view name);
    static bool Has(std::string_view name);
    static const std::vector<std::string>& Names();
    // Synthesises every clip now, if that has not happened yet.
    static void Preload();
};

}  // namespace hf
