/*
 * Carries the bag through one cycle: Throw() starts the flight, ground contact leads to
 * ShowActualBag(), and GasTimer() then ReturnTimer() bring it to ReAttach(). FlightLimit() is the
 * shortcut to ReAttach() when no ground is met. active_ marks the flight and rotate_ the settling,
 * and Update() turns the bag according to them. inHand_ stays false from the throw until
 * ReAttach(), which is what holds back the next throw.
 */
#include "game/skills/ToxicantBag.h"

#include "game/match/Tags.h"
#include "game/player/PlayerCharacterController.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace hf {
namespace {

// Normalised linear interpolation, along the shorter way round.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way, so one end is flipped.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

}  // namespace

void ToxicantBag::Start() {
    if (collider) collider->SetEnabled(false);
    active_ = false;
    // The pose in the hand is recorded once here; Throw() starts from it and ReAttach() restores
    // it.
    pos_ = transform().localPosition();
    rot_ = transform().localRotation();
}

void ToxicantBag::Update() {
    const float dt = Time::deltaTime();
    if (active_) {
        transform().Rotate(rotation * rotSpeed * dt, Space::Self);
    } else if (rotate_) {
        // The step is a share of what remains: at settleSpeed 6 and 60 frames a second, a tenth
        // per frame. The clamp keeps a frame longer than 1/6 s from overshooting.
        transform().SetRotation(Nlerp(transform().rotation(), targetRot_, Mathf::Clamp01(settleSpeed * dt)));
    }
}

void ToxicantBag::Throw() {
    StopBody();
    rotate_ = false;
    transform().SetLocalPosition(pos_);
    transform().SetLocalRotation(rot_);
    transform().SetParent(nullptr, true);
    gameObject().SetLayer(0);
    inHand_ = false;
    if (rb) {
        // A kinematic body ignores forces, so this comes before the impulses. With force 12 the
        // bag gets 3 upward and 12 along its downward axis; the carrier's velocity is added
        // regardless of mass.
        rb->SetIsKinematic(false);
        rb->AddForce(Vec3::up * (force * 0.25f), ForceMode::Impulse);
        rb->AddForce(-transform().up() * force, ForceMode::Impulse);
        if (carrier) rb->AddForce(carrier->characterVelocity, ForceMode::VelocityChange);
    }
    active_ = true;
    if (gas) gas->Stop();
    RestartRoutine(flightRoutine_, FlightLimit());
}

Routine ToxicantBag::FlightLimit() {
    co_await wait(kMaxFlight);
    if (active_) ReAttach();
}

void ToxicantBag::OnTriggerEnter(Collider& other) {
    if (active_ && other.CompareTag(tags::Ground)) ShowActualBag();
}

void ToxicantBag::ShowActualBag() {
    StopRoutine(flightRoutine_);
    Vector3 at = transform().position();
    at.y = kRestHeight;
    transform().SetPosition(at);
    if (rb) rb->SetIsKinematic(true);
    StopBody();
    active_ = false;
    targetRot_ = Quat::Euler(90.0f, 0.0f, 0.0f);
    rotate_ = true;
    StartGas();
    RestartRoutine(gasRoutine_, GasTimer());
    if (poison) {
        poison->transform().SetPosition(transform().position());
        poison->transform().SetRotation(transform().rotation());
        poison->SetLayer(kCloudLayer);
        poison->transform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    }
}

void ToxicantBag::StartGas() {
    if (poison) poison->SetActive(true);
    if (collider) collider->SetEnabled(true);
    if (gas) {
        gas->Clear();
        gas->Play();
    }
}

Routine ToxicantBag::GasTimer() {
    co_await wait(time);
    StopAll();
}

void ToxicantBag::StopAll() {
    if (gas) gas->Stop();
    // The trigger stays enabled through this delay while the last particles fade; with time at 8
    // the bag returns about 11 s after landing.
    RestartRoutine(returnRoutine_, ReturnTimer());
}

Routine ToxicantBag::ReturnTimer() {
    co_await wait(kReturnDelay);
    if (collider) collider->SetEnabled(false);
    if (gas) gas->Clear();
    ReAttach();
}

void ToxicantBag::ReAttach() {
    active_ = false;
    rotate_ = false;
    StopBody();
    if (rb) rb->SetIsKinematic(true);
    transform().SetParent(normalParent ? &normalParent->transform() : nullptr, false);
    transform().SetLocalPosition(pos_);
    transform().SetLocalRotation(rot_);
    inHand_ = true;
    if (poison) poison->SetActive(false);
    if (gas) gas->Stop();
    // Last: deactivating the bag ends the routine that may be running this.
    gameObject().SetActive(false);
}

void ToxicantBag::StopBody() {
    if (!rb) return;
    rb->SetVelocity(Vec3::zero);
    rb->SetAngularVelocity(Vec3::zero);
}

}  // namespace hf
