#pragma once
// Holder of the zombie variation, which has no rules yet: it only records its own object.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ZombieManager : public Component {
public:
    Ref<GameObject> self;

    void Awake() override;
};

}  // namespace hf
