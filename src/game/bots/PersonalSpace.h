#pragma once
// Keeps a bot's body out of the hero's: after the navigation agents have moved (LateUpdate,
// before anything is drawn), a bot whose root stands closer than `distance` to `other` on the
// ground plane is pushed straight out to that distance, so neither a bot walking at the hero
// nor the hero walking into a bot puts one body inside the other or a bot inside the view.
// The agent carries on from where it is put (see NavMeshAgent). Cost: one distance check a
// bot a frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Transform;

class PersonalSpace : public Component {
public:
    // The hero's body capsule (0.4) and a bot's (0.35), with room for the gun it holds out
    // (its muzzle reaches 1.1 from the bot) to stay well clear of the hero's eye, and far
    // enough that a bot in a close fight is seen whole rather than as a wall of colour.
    static constexpr float kDistance = 1.8f;

    Ref<Transform> other;
    float distance = kDistance;

    void LateUpdate() override;
};

}  // namespace hf
