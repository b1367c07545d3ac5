/*
 * Derives the Transform from the hit object and the Rigidbody from the collider, each null without
 * its source.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace hf {

Transform* RaycastHit::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace hf
