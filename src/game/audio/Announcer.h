#pragma once
// The match announcer: short spoken lines on the "Voice" group, which ducks the music while they
// play. The clips are generated from text when the game is built (see Announcer.cmake) and read
// from the build's announcer folder on first use; when they are missing the game says so in one
// log line and the announcer stays silent. Headless runs say nothing and read nothing.
#include <string>
#include <string_view>

namespace hf {

class Announcer {
public:
    // The folder the clips are read from (the build's, unless moved for a test).
    static std::string& folder();
    // Plays line `id` ("fight", "first_blood", "double_kill", "triple_kill", "victory", "defeat",
    // "payload_moving", "zone_captured"); false when nothing was played.
    static bool Say(std::string_view id);
    // Forgets the clips read so far and the missing-clip warning (for tests).
    static void Reset();

    // A kill by the player at `time` (game seconds): "first_blood" for the match's first, then
    // "double_kill" / "triple_kill" for kills close together. Returns the line chosen ("" none).
    static std::string_view OnPlayerKill(float time);
    static void OnMatchStart();
    static constexpr float kMultiKillWindow = 4.0f;
};

}  // namespace hf
