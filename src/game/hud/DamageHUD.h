#pragma once
// The full-screen damage flash: the player's hit raises the one-shot `getDamage`; the next frame
// sets "damage" on `anim` and clears it again 1 second later (each hit starts its own second;
// the first to end clears the flag).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;

class DamageHUD : public Component {
public:
    static constexpr float kFlashTime = 1.0f;
    static inline bool getDamage = false;

    Ref<Animator> anim;

    void Update() override;

private:
    Routine Flash();
};

}  // namespace hf
