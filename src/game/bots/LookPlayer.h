#pragma once
// A billboard that keeps facing `cam` (with findCam, the player's camera). Its timer (started
// before the first frame with `destroy`, or by StartTimer) deactivates `parent` after `time`
// seconds when it belongs to a player bullet effect.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class LookPlayer : public Component {
public:
    Ref<GameObject> cam;
    float time = 1.0f;  // seconds
    bool findCam = false;
    bool destroy = false;
    bool playerBullet = false;
    Ref<GameObject> parent;

    void StartTimer();

    void Start() override;
    void Update() override;

private:
    Routine Timer();
    RoutineHandle timer_;
};

}  // namespace hf
