/*
 * Connects two named animation events to the bag, so its release follows the timing of the clip
 * and not the moment the throw was requested.
 */
#include "game/skills/SkillAnimationHandler.h"

#include "game/skills/ToxicantBag.h"
#include "platform/anim/Animator.h"

namespace hf {

void SkillAnimationHandler::Start() {
    auto* anim = GetComponent<Animator>();
    if (!anim) return;
    anim->BindEvent("ActivateBag", [this] { ActivateBag(); });
    anim->BindEvent("ThrowBag", [this] { ThrowBag(); });
}

void SkillAnimationHandler::ActivateBag() {
    if (bagObject) bagObject->SetActive(true);
}

void SkillAnimationHandler::ThrowBag() {
    if (bag) bag->Throw();
}

}  // namespace hf
