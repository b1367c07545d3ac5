#pragma once
// The main menu scene, registered as "menu" and "Menu": the player's name and balances, the
// hero on its stage, the mode screen with the match-found panel, and the screens of the
// hero roster, gun inventory, shop and settings (the screens not built yet say so).
namespace hf {

class Scene;
class SceneManager;

class MenuScene {
public:
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
