#pragma once
// A health (`hp`) or shield (`sp`) pickup placed in the map: bobs and spins, and when the
// player's hit volume (tag "Player") enters it raises Player::heal or Player::heal_sp, plays its
// sound, leaves its effect and destroys itself. Needs a Rigidbody (made kinematic) and a
// Collider (made a trigger) on its object; a missing one is logged when it starts.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace hf {

class Pickup : public Component {
public:
    bool hp = false;
    bool sp = false;
    float verticalBobFrequency = 1.0f;
    float bobbingAmount = 1.0f;
    float rotatingSpeed = 360.0f;  // degrees per second
    AudioClip pickupSFX;
    Prefab pickupVFXTemplate;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Vector3 startPosition_{0.0f};
    bool taken_ = false;
};

}  // namespace hf
