/*
 * Feeds one feedback object a run of sensed states with the seconds passed, and compares the clips
 * it asks for. The object remembers the last state and the time since the last beat, so the cases
 * depend on their order.
 */
#include "game/audio/MatchFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf::testing {
namespace {

using Clips = std::vector<std::string_view>;

TEST(MatchFeedbackTest, TheUltimateAndTheOverheatSoundOnceWhenTheyBeginAndTheHeartbeatRepeatsWhileHealthIsLow) {
    MatchFeedback feedback;
    using S = MatchFeedback::Sensed;
    struct Case {
        S now;
        float seconds;
        Clips heard;
        const char* why;
    };
    // After the first beat, 0.5 s is too soon and 0.5 + 0.4 = 0.9 s is enough. Healing resets the
    // wait, so the fall to 0.3 beats at once, and the list fixes ult_ready before heartbeat.
    const Case cases[] = {
        {{true, 1.0f, false, false}, 0.1f, {}, "healthy and idle: nothing"},
        {{true, 1.0f, true, false}, 0.1f, {"ult_ready"}, "the ultimate just filled"},
        {{true, 1.0f, true, false}, 0.1f, {}, "still ready: no second chime"},
        {{true, 1.0f, false, true}, 0.1f, {"overheat"}, "the gun locked up"},
        {{true, 1.0f, false, true}, 0.1f, {}, "still locked"},
        {{true, 0.25f, false, false}, 0.1f, {"heartbeat"}, "health just fell low: a beat at once"},
        {{true, 0.25f, false, false}, 0.5f, {}, "before the period"},
        {{true, 0.25f, false, false}, 0.4f, {"heartbeat"}, "a period later"},
        {{true, 0.8f, false, false}, 0.1f, {}, "healed"},
        {{true, 0.3f, true, false}, 0.1f, {"ult_ready", "heartbeat"}, "both at the threshold"},
        {{false, 0.0f, false, false}, 1.0f, {}, "dead: no heartbeat"},
    };
    for (const Case& c : cases) EXPECT_EQ(feedback.Sense(c.now, c.seconds), c.heard) << c.why;
}

}  // namespace
}  // namespace hf::testing
