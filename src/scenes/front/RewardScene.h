#pragma once
// The prize scene "reward": a spinning prize (RewardedItem) on a pedestal, what the last match
// paid, and a claim button that returns to the menu.
#include <string>

#include "game/progression/RewardsManager.h"

namespace hf {

class Scene;
class SceneManager;

class RewardScene {
public:
    static constexpr const char* kName = "reward";

    // "+78 COINS   +1 GEMS   +26 CUPS   +25 XP", or a line saying no match was paid yet.
    static std::string PrizeText(const RewardsManager::Prize& prize);
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
