#pragma once
// A marked point of the tutorial: a trigger volume that completes objective `index` when the
// player ("Player") walks into it while that objective is the current one. Reached in turn or
// not, the point is used up: its object is deactivated, and so is `opposite` (an alternative
// point for the same objective), so a point reached out of turn leaves the objective as it is.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Tutorial;

class TutorialPoint : public Component {
public:
    Tutorial* tutorial = nullptr;
    int index = 0;  // the objective this point completes
    Ref<GameObject> opposite;

    void OnTriggerEnter(Collider& other) override;
    // The player is here.
    void Reached();

private:
    bool used_ = false;  // several player colliders may enter in one step
};

}  // namespace hf
