#pragma once
// A bullet of a bot's pool (tags "BulletRed", "BulletBlue", or "BulletGrey" once a free-for-all
// bot fired it). So far only what a bot's damage intake reads from it: the shooter's `damage`,
// its behaviour object `parent` (which also carries its Enemy) and display name `botName`, and
// StopBullet, which ends the flight. The pool stamps these fields on every shot.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BotBullet : public Component {
public:
    // Stopped bullets wait here, below every map.
    static inline const Vector3 kParkPosition{0.0f, -20.0f, 0.0f};

    float damage = 0.0f;
    Ref<GameObject> parent;
    std::string botName;
    bool active = false;  // in flight

    // Ends the flight: inactive, parked at kParkPosition. The park is a teleport, so the
    // physics step does not sweep the bullet's trigger along it.
    void StopBullet();
};

}  // namespace hf
