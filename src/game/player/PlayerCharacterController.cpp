/*
 * Moves the hero's capsule: each Update probes the ground, handles a landing, eases the stance
 * height, turns the view, builds a velocity and moves the body with it. The order matters, because
 * the ground probe decides between ground and air movement, and the landing check needs the
 * velocity and impact left by the previous frame. Death comes in through the Health listener,
 * which puts the weapon away, and Revive undoes it. Sibling components are looked up once in
 * Start, before anything uses them.
 */
#include "game/player/PlayerCharacterController.h"

#include <algorithm>
#include <cmath>

#include "game/player/Actor.h"
#include "game/player/Health.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/TouchController.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"

namespace hf {
namespace {

// Euler angles come in [0, 360); the assist wants them in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// A missing component is logged and returned as null, so code that uses the result has to check
// it.
template <class T>
T* Require(const Component& self, const char* what) {
    T* c = self.GetComponent<T>();
    if (!c) Log::Error(std::string("PlayerCharacterController needs a ") + what + " on its object");
    return c;
}

}  // namespace

void PlayerCharacterController::Start() {
    boost_ = false;
    controller_ = Require<CharacterController>(*this, "CharacterController");
    input_ = Require<PlayerInputHandler>(*this, "PlayerInputHandler");
    weapons_ = Require<PlayerWeaponsManager>(*this, "PlayerWeaponsManager");
    health_ = Require<Health>(*this, "Health");
    actor_ = Require<Actor>(*this, "Actor");
    if (controller_) controller_->SetEnableOverlapRecovery(true);
    if (health_) {
        const Ref<PlayerCharacterController> self(this);
        health_->onDie.push_back([self] {
            if (self) self->OnDie();
        });
    }
    // Sets the target height that the forced update below applies without easing. Obstructions are
    // ignored so the body starts standing wherever it was placed.
    SetCrouchingState(false, true);
    UpdateCharacterHeight(true);
}

void PlayerCharacterController::Update() {
    const float dt = Time::deltaTime();
    // isDead is set in OnDie, which keeps this from repeating every frame once the body has died.
    if (!isDead && transform().position().y < killHeight && health_) health_->Kill();

    // Saved first because GroundCheck overwrites isGrounded, and a landing is the change from
    // false to true.
    const bool wasGrounded = isGrounded;
    hasJumpedThisFrame = false;
    GroundCheck();
    HandleLanding(wasGrounded);

    if (input_ && input_->GetCrouchInputDown()) SetCrouchingState(!isCrouching, false);
    UpdateCharacterHeight(false);
    HandleCharacterMovement(dt);
}

float PlayerCharacterController::RotationMultiplier() const {
    return weapons_ && weapons_->isAiming ? aimingRotationMultiplier : 1.0f;
}

Vector3 PlayerCharacterController::CapsuleBottom() const {
    return controller_ ? controller_->bottomSphereCenter() : transform().position();
}

// Centre of the top sphere for a given height: with height 1.8 and radius 0.3 it lies 1.2 above
// the bottom centre. A height below two radii collapses to a single sphere. The height is a
// parameter so that a crouched body can test its standing size.
Vector3 PlayerCharacterController::CapsuleTop(float height) const {
    const float radius = controller_ ? controller_->radius() : 0.0f;
    return CapsuleBottom() + transform().up() * std::max(height - 2.0f * radius, 0.0f);
}

void PlayerCharacterController::GroundCheck() {
    if (!controller_) return;
    // isGrounded still holds the previous frame's answer here and picks the reach. It is cleared
    // right after, so each early return below means airborne.
    const float probe = isGrounded ? controller_->skinWidth() + groundCheckDistance : kGroundCheckDistanceInAir;
    isGrounded = false;
    groundNormal_ = Vec3::up;
    // Right after a jump the floor is still within reach; it must not snap the body back.
    if (Time::time() < lastTimeJumped_ + kJumpGroundingPreventionTime) return;
    // The sweep starts one skin width higher and that much is taken off its distance: a single
    // sweep ignores what contains its start, so a floor the capsule already touches (a body
    // placed right on it) would otherwise go unseen.
    const Vector3 up = transform().up();
    const float lift = controller_->skinWidth();
    RaycastHit hit;
    if (!Physics::CapsuleCast(CapsuleBottom() + up * lift, CapsuleTop(controller_->height()) + up * lift,
                              controller_->radius(), -up, hit, probe + lift, groundCheckLayers,
                              QueryTriggerInteraction::Ignore)) {
        return;
    }
    // Back to the distance from the real capsule: with a lift of 0.02, a hit at 0.05 is a gap of
    // 0.03, and one at 0.01 counts as 0.
    hit.distance = std::max(hit.distance - lift, 0.0f);
    groundNormal_ = hit.normal;
    // A surface that faces down or exceeds the slope limit does not count as ground, so the body
    // moves as in the air and gravity keeps pulling it.
    if (glm::dot(hit.normal, transform().up()) > 0.0f && IsNormalUnderSlopeLimit(hit.normal)) {
        isGrounded = true;
        // Closes a gap wider than the skin, so the body follows slopes and steps downward instead
        // of losing the ground.
        if (hit.distance > controller_->skinWidth()) controller_->Move(-transform().up() * hit.distance);
    }
}

bool PlayerCharacterController::IsNormalUnderSlopeLimit(const Vector3& normal) const {
    return Vec3::Angle(transform().up(), normal) <= controller_->slopeLimit();
}

void PlayerCharacterController::HandleLanding(bool wasGrounded) {
    if (!isGrounded || wasGrounded) return;
    if (recievesFallDamage) {
        // The previous move has already taken the speed into the floor out of characterVelocity,
        // so the stored impact usually holds the real fall speed. The lower of the two is used: 0
        // and -14 give an impact of 14.
        const float impact = -std::min(characterVelocity.y, latestImpactSpeed_.y);
        const float range = maxSpeedForFallDamage - minSpeedForFallDamage;
        // Position of the impact between the two speeds: with limits 10 and 30, an impact of 20
        // gives 0.5, and damage from 10 to 50 then comes to 30. If the range is empty, an impact
        // above the minimum deals full damage.
        const float ratio = range > 0.0f ? (impact - minSpeedForFallDamage) / range : (impact > minSpeedForFallDamage ? 1.0f : 0.0f);
        if (ratio > 0.0f) {
            const float damage = fallDamageAtMinSpeed + Mathf::Clamp01(ratio) * (fallDamageAtMaxSpeed - fallDamageAtMinSpeed);
            if (health_) health_->TakeDamage(damage, nullptr);
            Play(fallDamageSFX);
            // A landing that hurts plays its own sound in place of the normal one.
            return;
        }
    }
    Play(landSFX);
}

void PlayerCharacterController::HandleCharacterMovement(float dt) {
    // Turns the body first, so the move input below is taken in this frame's heading.
    HandleLook();
    // Eases towards the boost or back to 1, which is how a burst from AddSprintForce wears off.
    // With sprintSpeed at 2 and a frame of 0.02 s, 4% of the difference goes each frame.
    speedModifier = Mathf::Lerp(speedModifier, boost_ ? leoSprint : 1.0f, Mathf::Clamp01(sprintSpeed * dt));
    const Vector3 worldMove = transform().TransformDirection(MoveInput());
    if (isGrounded) {
        MoveOnGround(worldMove, dt);
    } else {
        MoveInAir(worldMove, dt);
    }
    MoveAndCollide(dt);
}

Vector3 PlayerCharacterController::TouchLook() const {
    if (!touchController) return Vec3::zero;
    touchController->Sample();  // this frame's finger movement, whichever updates first
    return Vector3(touchController->look.x, touchController->look.y, 0.0f);
}

Vector3 PlayerCharacterController::MoveInput() const {
    if (enableTouch) {
        const Joystick* stick = joystick.Get();
        return stick ? Vector3(stick->Horizontal(), 0.0f, stick->Vertical()) : Vec3::zero;
    }
    return input_ ? input_->GetMoveInput() : Vec3::zero;
}

void PlayerCharacterController::HandleLook() {
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (enableTouch) {
        const Vector3 look = TouchLook();
        // The assist offset is added to the finger movement before scaling, so aiming slows both
        // alike.
        yaw = (y_rot_ * assistSpeed + look.x) * rotationSpeed * RotationMultiplier();
        pitch = (x_rot_ * assistSpeed_y + look.y) * rotationSpeed * RotationMultiplier();
    } else if (input_) {
        yaw = input_->GetLookInputsHorizontal() * mouseRotationSpeed * RotationMultiplier();
        pitch = input_->GetLookInputsVertical() * mouseRotationSpeed * RotationMultiplier();
    }
    // Yaw turns the whole body while pitch turns only the camera, so looking up or down does not
    // tilt the walking direction.
    if (yaw != 0.0f) transform().Rotate(Vec3::up, yaw, Space::Self);
    // The pitch is summed in a field, not read back from the camera, because angles that wrap at
    // 360 would defeat the clamp.
    cameraVerticalAngle_ = Mathf::Clamp(cameraVerticalAngle_ + pitch, kMinPitch, kMaxPitch);
    if (playerCamera) playerCamera->transform().SetLocalEulerAngles(Vector3(cameraVerticalAngle_, 0.0f, 0.0f));
}

void PlayerCharacterController::MoveOnGround(const Vector3& worldMove, float dt) {
    Vector3 target = worldMove * maxSpeedOnGround * speedModifier;
    if (isCrouching) target *= maxSpeedCrouchedRatio;
    // Bends the direction along the slope and then restores the length, so walking uphill or
    // downhill keeps the same target speed.
    target = GetDirectionReorientedOnSlope(Vec3::Normalized(target), groundNormal_) * Vec3::Magnitude(target);
    // The clamp keeps a long frame from overshooting the target: at sharpness 15, 0.02 s covers
    // 30% of the difference and 0.1 s covers all of it.
    characterVelocity = Vec3::Lerp(characterVelocity, target, Mathf::Clamp01(movementSharpnessOnGround * dt));

    // The stance call comes last, so it runs only on a jump press. It stands a crouched body up
    // and refuses under a low ceiling, which cancels the jump.
    if (isGrounded && input_ && input_->GetJumpInputDown() && SetCrouchingState(false, false)) {
        // Drops the vertical speed gained from a slope, so each jump leaves the ground with
        // exactly jumpForce.
        characterVelocity = Vector3(characterVelocity.x, 0.0f, characterVelocity.z);
        characterVelocity += Vec3::up * jumpForce;
        Play(jumpSFX);
        // Starts the window in which GroundCheck ignores the floor just left.
        lastTimeJumped_ = Time::time();
        hasJumpedThisFrame = true;
        isGrounded = false;
        groundNormal_ = Vec3::up;
    }

    // The frequency is in steps per unit of distance: 0.5 gives a step every 2 units. Zero turns
    // footsteps off.
    const float stride = footstepSFXFrequency > 0.0f ? 1.0f / footstepSFXFrequency : 0.0f;
    if (footstepSFXFrequency > 0.0f && footstepDistanceCounter_ >= stride) {
        footstepDistanceCounter_ = 0.0f;
        Play(footstepSFX);
    }
    footstepDistanceCounter_ += Vec3::Magnitude(characterVelocity) * dt;
}

void PlayerCharacterController::MoveInAir(const Vector3& worldMove, float dt) {
    characterVelocity += worldMove * accelerationSpeedInAir * dt;
    const float vertical = characterVelocity.y;
    Vector3 horizontal = Vec3::ProjectOnPlane(characterVelocity, Vec3::up);
    // Only the horizontal part is limited; the vertical speed is set aside and put back, so the
    // limit does not slow a fall.
    horizontal = Vec3::ClampMagnitude(horizontal, maxSpeedInAir * speedModifier);
    characterVelocity = horizontal + Vec3::up * vertical;
    characterVelocity += -Vec3::up * gravityDownForce * dt;
}

void PlayerCharacterController::MoveAndCollide(float dt) {
    if (!controller_) return;
    // Taken before the move, because the sweep below has to start where the body started.
    const Vector3 bottom = CapsuleBottom();
    const Vector3 top = CapsuleTop(controller_->height());
    controller_->Move(characterVelocity * dt);
    latestImpactSpeed_ = Vec3::zero;
    // Speed into what the move ran against is lost; what remains slides along it.
    RaycastHit hit;
    if (Physics::CapsuleCast(bottom, top, controller_->radius(), Vec3::Normalized(characterVelocity), hit,
                             Vec3::Magnitude(characterVelocity) * dt, Physics::AllLayers,
                             QueryTriggerInteraction::Ignore)) {
        // Stored before the projection removes it; HandleLanding reads it in the next frame.
        latestImpactSpeed_ = characterVelocity;
        // Against a flat floor, (3, -4, 0) becomes (3, 0, 0).
        characterVelocity = Vec3::ProjectOnPlane(characterVelocity, hit.normal);
    }
}

// Crosses the direction with up to get a sideways axis, then the normal with that axis, which
// gives a unit vector along the slope with the same heading. On flat ground (0, 0, 1) gives the
// side (-1, 0, 0) and comes back as (0, 0, 1).
Vector3 PlayerCharacterController::GetDirectionReorientedOnSlope(const Vector3& direction,
                                                                 const Vector3& slopeNormal) const {
    const Vector3 directionRight = glm::cross(direction, transform().up());
    return Vec3::Normalized(glm::cross(slopeNormal, directionRight));
}

// Returns false and changes nothing when something blocks the standing capsule. On success only
// the target height is set; UpdateCharacterHeight moves the capsule there over the next frames.
bool PlayerCharacterController::SetCrouchingState(bool crouched, bool ignoreObstructions) {
    if (!crouched && !ignoreObstructions && controller_) {
        const auto overlaps = Physics::OverlapCapsule(CapsuleBottom(), CapsuleTop(capsuleHeightStanding),
                                                      controller_->radius(), Physics::AllLayers,
                                                      QueryTriggerInteraction::Ignore);
        for (Collider* c : overlaps) {
            // Colliders of the body itself and its children always overlap the test capsule and
            // must not block it.
            if (!c->transform().IsChildOf(transform())) return false;
        }
    }
    targetCharacterHeight_ = crouched ? capsuleHeightCrouching : capsuleHeightStanding;
    // Listeners also run when the stance stays the same, as on a jump from standing, and
    // isCrouching still holds the old value during the call.
    for (auto& listener : onStanceChanged) listener(crouched);
    isCrouching = crouched;
    return true;
}

void PlayerCharacterController::UpdateCharacterHeight(bool force) {
    if (!controller_) return;
    const Vector3 cameraTarget = Vec3::up * targetCharacterHeight_ * cameraHeightRatio;
    if (force) {
        controller_->SetHeight(targetCharacterHeight_);
        // A centre at half the height keeps the feet in place while the capsule grows or shrinks.
        controller_->SetCenter(Vec3::up * controller_->height() * 0.5f);
        if (playerCamera) playerCamera->transform().SetLocalPosition(cameraTarget);
    } else if (controller_->height() != targetCharacterHeight_) {
        const float t = Mathf::Clamp01(crouchingSharpness * Time::deltaTime());
        controller_->SetHeight(Mathf::Lerp(controller_->height(), targetCharacterHeight_, t));
        controller_->SetCenter(Vec3::up * controller_->height() * 0.5f);
        if (playerCamera) {
            Transform& cam = playerCamera->transform();
            // Uses the same t as the capsule, so the view and the body change height together.
            cam.SetLocalPosition(Vec3::Lerp(cam.localPosition(), cameraTarget, t));
        }
    }
    if (actor_ && actor_->aimPoint) actor_->aimPoint->SetLocalPosition(controller_->center());
}

void PlayerCharacterController::AddSprintForce() { speedModifier = sprintForce; }

void PlayerCharacterController::ActivateRunningBoost() {
    boost_ = true;
    // Jumps straight to the boosted speed. DeactivateRunningBoost clears only the flag, so the
    // speed eases back to 1.
    speedModifier = leoSprint;
}

void PlayerCharacterController::DeactivateRunningBoost() { boost_ = false; }

void PlayerCharacterController::Assist(const Vector3& assist_pos) {
    if (!assist_head) return;
    Transform& head = assist_head->transform();
    head.LookAt(assist_pos);
    const Vector3 angles = head.localEulerAngles();
    // Signed offsets give the short way round: 350 becomes -10, a small turn instead of almost a
    // full circle. HandleLook applies them in touch mode until the next Assist or StopAssist.
    x_rot_ = Signed(angles.x);
    y_rot_ = Signed(angles.y);
}

void PlayerCharacterController::StopAssist() {
    x_rot_ = 0.0f;
    y_rot_ = 0.0f;
}

void PlayerCharacterController::Play(const AudioClip& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void PlayerCharacterController::OnDie() {
    isDead = true;
    // Put the gun away at once.
    if (weapons_) {
        // Saved before the switch to -1, which means no weapon, so that Revive can bring the same
        // one back.
        weaponBeforeDeath_ = weapons_->activeWeaponIndex;
        weapons_->SwitchToWeaponIndex(-1, true);
    }
}

void PlayerCharacterController::Revive() {
    isDead = false;
    // Drops the speed of the fall that killed the body, so it does not carry on at the spawn
    // point.
    characterVelocity = Vec3::zero;
    if (health_) health_->Revive();
    if (weapons_ && weaponBeforeDeath_ >= 0) weapons_->SwitchToWeaponIndex(weaponBeforeDeath_, true);
    weaponBeforeDeath_ = -1;
}

}  // namespace hf
