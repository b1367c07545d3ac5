#pragma once
// The hand the demo autopilot plays with: how fast it reacts to a bot coming into sight, how far
// off its aim drifts, how fast it can turn and how soon it looks for a new target. Three
// profiles, after people playing on a touch screen (novice), with a mouse (average) and with
// long practice (expert); the novice also forgets the ultimate and the bag.
#include <string_view>

namespace hf {

struct AutopilotSkill {
    const char* name = "average";
    float reactionMin = 0.22f;  // seconds from a sighting to the first shot, drawn in [min, max]
    float reactionMax = 0.38f;
    float aimError = 0.6f;       // half size of the aim error box around the bot's centre, units
    float aimHoldMin = 0.3f;     // seconds one aim error is held, drawn in [min, max]
    float aimHoldMax = 0.8f;
    float maxTurnRate = 160.0f;  // degrees a second
    float reacquire = 0.4f;      // seconds between looks for a better target
    bool usesUlti = true;
    bool usesBag = true;

    static AutopilotSkill Novice();
    static AutopilotSkill Average();
    static AutopilotSkill Expert();
    // The profile a name spells ("novice", "average", "expert"); false for any other text.
    static bool FromName(std::string_view name, AutopilotSkill& out);
};

}  // namespace hf
