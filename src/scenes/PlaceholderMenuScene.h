#pragma once
// Stands in for the main menu and the lobby until they exist: registered as "menu", "Menu" and
// "lobby_demo", it says so, shows the stored balances and experience, and offers a button that
// starts the team deathmatch again.
namespace hf {

class Scene;
class SceneManager;

class PlaceholderMenuScene {
public:
    static void Build(Scene& scene);
    // Registers the names that are not taken yet, so a real menu or lobby keeps its own.
    static void Register(SceneManager& scenes);
};

}  // namespace hf
