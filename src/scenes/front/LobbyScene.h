#pragma once
// The lobby scene "lobby_demo": the simulated search counts ten players in, showing the chosen
// mode's texts, then loads the chosen mode's map scene (a random pick for the random button,
// the fallback scene for a mode whose scene is not built).
namespace hf {

class Scene;
class SceneManager;

class LobbyScene {
public:
    static constexpr const char* kName = "lobby_demo";

    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
