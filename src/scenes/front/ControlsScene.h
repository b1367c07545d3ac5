#pragma once
// The "controls" scene: the key of every desktop action, changed with a click and a key press,
// a reset to the defaults and a way back to "menu". The settings screens link here.
namespace hf {

class Scene;
class SceneManager;

class ControlsScene {
public:
    static constexpr const char* kName = "controls";
    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
