#pragma once
// The online lobby scene ("online"): the player's name, a connect button and the connection's
// status, with a way back to the menu. The simulated match search of the menu never uses it.
namespace hf {

class Scene;
class SceneManager;

class NetLobbyScene {
public:
    static constexpr const char* kName = "online";
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
