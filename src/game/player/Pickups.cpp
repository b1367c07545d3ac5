#include "game/player/Pickups.h"

#include "game/match/Tags.h"
#include "game/player/TimedProp.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace hf {

void Pickups::PickedUp() {
    if (picked_) return;  // several player colliders may enter in the same step
    picked_ = true;
    if (manager) manager->StartNewTimer();
    Destroy(gameObject());
}

void Pickups::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(tags::Player)) PickedUp();
}

}  // namespace hf
