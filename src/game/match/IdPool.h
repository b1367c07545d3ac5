#pragma once
// Participant names of the match. Bots register their generated names by side while they are
// loaded; the spawner empties the two side lists before the first bot of a match registers.
// The player's name is read from the store in Awake, so every Start of the scene (the
// scoreboard's row of the player among them) already sees the stored name.
//
// One second after Start the pool hands both lists to the scoreboard (red first, then blue)
// and marks the table active; the delay lets every bot of the match register first.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class Scoreboard;

class IdPool : public Component {
public:
    static constexpr const char* kDefaultPlayerName = "Korvin";

    // Names of the current match's red-team bots, in registration order.
    static inline std::vector<std::string> red_pool;
    // Names of the other bots (blue team, every free-for-all bot), in registration order.
    static inline std::vector<std::string> blue_pool;
    static inline std::string playerName = kDefaultPlayerName;
    // Reserve names, filled from `names` at start.
    static inline std::vector<std::string> pool;

    static constexpr float kScoreboardDelay = 1.0f;  // seconds after Start

    std::vector<std::string> names;
    Scoreboard* scoreboard = nullptr;

    // Empties both side lists; called when a match starts spawning its bots.
    static void ClearPools();

    // A name drawn uniformly from `pool` and removed from it; "" when the reserve is empty.
    std::string GetRandomName();

    // Adds every red name, then every blue one, to the scoreboard and marks it active.
    void SetScoreboard();

    void Awake() override;
    void Start() override;

private:
    Routine ScoreboardTimer();
};

}  // namespace hf
