#pragma once
// Decides which broadphase pairs the dynamics step looks at: group bits, then the layer
// collision matrix, and never a body against colliders of its own object or descendants.
// Internal.
#include <btBulletDynamicsCommon.h>

namespace hf::bt {

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace hf::bt
