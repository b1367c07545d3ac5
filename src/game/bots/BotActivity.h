#pragma once
// How busy the match's bots were, for the run summary: the share of living bot time in which a
// bot neither moved, turned nor fired ("bots_idle_pct"), and how many bots fired no shot all
// match ("bots_silent"). The spawner starts the count for each match; every bot's behaviour
// adds its living frames and its first shot. Process-wide, main thread only; a few additions
// per bot and frame, no formatting.
namespace hf {

class BotActivity {
public:
    // A bot moved less than this (units) in a frame stands still.
    static constexpr float kStillDistance = 1e-3f;
    // A turn smaller than this (degrees) in a frame is no turn.
    static constexpr float kStillAngle = 0.05f;

    // A new match: no bots, no time.
    static void Reset();
    // A bot joined the match's roster.
    static void Joined();
    // A bot fired for the first time this match.
    static void FirstShot();
    // `dt` seconds of a living, acting bot; `idle` when it neither moved, turned nor fired.
    static void Lived(double dt, bool idle);

    // Idle share of living bot time, in percent (0 with no living time).
    static double idlePercent();
    // Bots of the roster that have not fired yet.
    static int silent();
};

}  // namespace hf
