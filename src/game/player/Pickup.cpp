/*
 * Floats a pickup around its rest position and turns the first touch by the player into a static
 * flag that Player::Update consumes on its next run. Start records the rest position, and each
 * Update offsets from it rather than from the current position, so the bobbing never drifts.
 */
#include "game/player/Pickup.h"

#include <cmath>

#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hf {

void Pickup::Start() {
    auto* body = GetComponent<Rigidbody>();
    auto* collider = GetComponent<Collider>();
    if (!body) Log::Error("Pickup needs a Rigidbody");
    if (!collider) Log::Error("Pickup needs a Collider");
    if (body) body->SetIsKinematic(true);
    if (collider) collider->SetIsTrigger(true);
    startPosition_ = transform().position();
}

void Pickup::Update() {
    // Maps the sine from [-1, 1] to [0, 1], so the pickup moves between its start height and
    // bobbingAmount above it; a sine of 0 gives half of the amount.
    const float bob = (std::sin(Time::time() * verticalBobFrequency) * 0.5f + 0.5f) * bobbingAmount;
    transform().SetPosition(startPosition_ + Vec3::up * bob);
    transform().Rotate(Vec3::up, rotatingSpeed * Time::deltaTime(), Space::Self);
}

void Pickup::OnTriggerEnter(Collider& other) {
    if (taken_ || !other.CompareTag(tags::Player)) return;
    taken_ = true;  // several player colliders may enter in the same step
    MatchEvents::Emit("pickup", {{"name", IdPool::playerName}, {"kind", hp ? "health" : "shield"}});
    if (hp) Player::heal = true;
    if (sp) Player::heal_sp = true;
    const Vector3 at = transform().position();
    AudioSource::PlayClipAtPoint(pickupSFX, at, 1.0f, "Pickup", 0.0f, 1.0f);
    if (pickupVFXTemplate) Instantiate(pickupVFXTemplate, at, Quat::identity);
    Destroy(gameObject());
}

}  // namespace hf
