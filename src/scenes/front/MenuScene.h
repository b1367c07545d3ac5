#pragma once
// The main menu scene, registered as "menu" and "Menu": the player's name and balances, the
// hero on its stage, the level, the quests, the mode screen with the match-found panel, the hero
// roster, the gun inventory, the settings, and the shop.
namespace hf {

class Scene;
class SceneManager;

class MenuScene {
public:
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
