#pragma once
// The prize scene "reward": a spinning prize (RewardedItem) on a pedestal, the balances, and a
// claim button that returns to the menu.
namespace hf {

class Scene;
class SceneManager;

class RewardScene {
public:
    static constexpr const char* kName = "reward";

    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
