#pragma once
// Participant names of the match. Bots register their generated names by side while they are
// loaded; the spawner empties the two side lists before the first bot of a match registers.
// The player's name is read from the store before the pool's first frame.
//
// The hand-over of the lists to the scoreboard, one second after the start, joins with the
// scoreboard.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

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

    std::vector<std::string> names;

    // Empties both side lists; called when a match starts spawning its bots.
    static void ClearPools();

    // A name drawn uniformly from `pool` and removed from it; "" when the reserve is empty.
    std::string GetRandomName();

    void Start() override;
};

}  // namespace hf
