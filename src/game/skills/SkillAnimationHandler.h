#pragma once
// On the character that throws the toxic bag: the throw animation's events show the bag in the
// hand ("ActivateBag") and then release it ("ThrowBag"); they are bound to the Animator on the
// same object when the component starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ToxicantBag;

class SkillAnimationHandler : public Component {
public:
    ToxicantBag* bag = nullptr;
    Ref<GameObject> bagObject;

    void Start() override;
    void ActivateBag();
    void ThrowBag();
};

}  // namespace hf
