#pragma once
// The intro scene "intro": the first scene of every launch. A warning screen with a continue
// button for returning players; on the first launch the name entry (a text field, a confirm
// button, and on touch screens an on-screen keyboard).
namespace hf {

class Scene;
class SceneManager;

class IntroScene {
public:
    static constexpr const char* kName = "intro";

    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
