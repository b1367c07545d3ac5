#pragma once
// Plays the scene's music theme: it fades in when the scene starts, over whatever the scene
// before was playing. With a match controller it follows the match: the closing-stretch theme
// takes over for the last kClosingSeconds of a timed mode or the last kClosingEliminations of a
// scored one, and the calm theme returns once the result is declared.
//
// Headless runs play no music (nothing would hear it), so they do not render the themes either.
#include <string>

#include "platform/core/Component.h"

namespace hf {

class GameController;
class GameObject;
class Scene;

class MusicDirector : public Component {
public:
    static constexpr float kClosingSeconds = 30.0f;
    static constexpr int kClosingEliminations = 3;
    static constexpr float kSceneFade = 1.5f;
    static constexpr float kStretchFade = 2.0f;

    std::string theme;
    GameController* controller = nullptr;
    // Front-end scenes have no hero to hear with: AddTo gives them this listener, which follows
    // the "sound" switch like the hero's does.
    GameObject* ears = nullptr;

    // Adds a director playing `theme` to a new object of `scene` (with `ears` when there is no
    // match controller).
    static MusicDirector& AddTo(Scene& scene, std::string_view theme, GameController* controller = nullptr);

    void Start() override;
    void Update() override;
    // The theme the match calls for now (the plain theme without a controller).
    std::string Wanted() const;
    // True in a match's closing stretch.
    bool ClosingStretch() const;

private:
    void Play(const std::string& name, float fade);
    std::string playing_;
};

}  // namespace hf
