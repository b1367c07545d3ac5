#pragma once
// The game's music, composed for the step sequencer: a calm theme for the intro and the menus,
// a driving theme for matches and a faster, higher one for a match's closing stretch. Each theme
// is rendered once per process, on first use, and shared as a looping clip.
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/StepSequencer.h"

namespace hf {

class MusicThemes {
public:
    static constexpr std::string_view kMenu = "music_menu";
    static constexpr std::string_view kMatch = "music_match";
    static constexpr std::string_view kMatchFinal = "music_match_final";
    static constexpr int kSampleRate = 32000;

    // The score of a theme; an unknown name gives an empty song.
    static Song Score(std::string_view name);
    // The rendered loop (the same clip on every call); empty for an unknown name.
    static AudioClip Get(std::string_view name);
};

}  // namespace hf
