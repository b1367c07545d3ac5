#pragma once
// The hero podium of the results screen: one posed model per hero (indexed by the hero index),
// of which ShowHero shows the one played, starts the screen's "start" state and sends the
// podium camera on its way. Its menu button closes the screen and loads "Menu" a second later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace hf {

class Animator;
class PodiumCam;

class Podium : public Component {
public:
    static constexpr float kMenuDelay = 1.0f;  // seconds from the button to the scene load
    static constexpr const char* kMenuScene = "Menu";

    std::vector<Ref<GameObject>> heroes;
    Ref<Animator> ui_anim;    // states "start" and "close"
    Ref<Animator> hero_anim;  // taken from the shown model
    int index = 0;
    PodiumCam* cam = nullptr;

    // Hides every model and shows heroes[i_]. An index without a model logs an error and
    // shows the first model instead.
    void ShowHero(int i_);
    // Bound to the results screen's menu button.
    void GoMenu();

    GameObject* shownHero() const { return hero.Get(); }

private:
    Routine MenuTimer();

    Ref<GameObject> hero;
    RoutineHandle menuRoutine_;
};

}  // namespace hf
