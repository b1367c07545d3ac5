#pragma once
// On a pickup placed by a TimedProp: when the player's hit volume (tag "Player") enters the
// pickup's trigger it is collected: the spawner's timer restarts and the pickup removes itself.
#include "platform/core/Component.h"

namespace hf {

class TimedProp;

class Pickups : public Component {
public:
    TimedProp* manager = nullptr;  // written when the pickup is created

    void PickedUp();

    void OnTriggerEnter(Collider& other) override;

private:
    bool picked_ = false;
};

}  // namespace hf
