#pragma once
// The first-kill banner of a team deathmatch: the match controller raises the one-shot
// `firstKill` on the first score; the next frame sets "firstKill" on `anim` for 1 second.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;

class TextEffectManager : public Component {
public:
    static constexpr float kBannerTime = 1.0f;
    static inline bool firstKill = false;

    Ref<Animator> anim;

    void Update() override;

private:
    Routine Banner();
};

}  // namespace hf
