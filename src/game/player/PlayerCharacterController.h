#pragma once
// Moves the hero's body (the `core` object with its engine CharacterController) and turns the
// first-person view: ground check by a capsule sweep, walking with velocity smoothing on the
// ground plane, air control and gravity, jumping, crouching with capsule and camera easing,
// landing sounds and fall damage into the body Health, footsteps, the kill height, the speed
// modifier that a kill raises and the "leo" boost holds, and the look with the aim-assist pull.
//
// Needs on its own object: CharacterController, PlayerInputHandler, PlayerWeaponsManager,
// Health, Actor (an error line for each that is missing; the missing ones are skipped).
// The player enables and disables it as a whole (start delay, end of match). Units: world
// units, seconds, degrees. Main thread only.
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace hf {

class AudioSource;
class Camera;
class CharacterController;
class PlayerInputHandler;
class PlayerWeaponsManager;
class Health;
class Actor;
class TouchController;
class Joystick;

class PlayerCharacterController : public Component {
public:
    static constexpr float kJumpGroundingPreventionTime = 0.2f;
    static constexpr float kGroundCheckDistanceInAir = 0.07f;
    static constexpr float kMinPitch = -89.0f;
    static constexpr float kMaxPitch = 89.0f;

    Ref<Camera> playerCamera;
    Ref<AudioSource> audioSource;
    float gravityDownForce = 20.0f;
    LayerMaskBits groundCheckLayers = LayerMask::Everything;
    float groundCheckDistance = 0.05f;
    float maxSpeedOnGround = 10.0f;
    float movementSharpnessOnGround = 15.0f;
    float maxSpeedCrouchedRatio = 0.5f;
    float maxSpeedInAir = 10.0f;
    float accelerationSpeedInAir = 25.0f;
    // Only the weapon bob's speed reference.
    float sprintSpeedModifier = 2.0f;
    float killHeight = -50.0f;
    // Multiplies ground and air speed; eases toward 1 (or leoSprint while boosted).
    float speedModifier = 0.0f;
    float sprintSpeed = 2.0f;  // easing rate of speedModifier, 1/s
    float sprintForce = 4.0f;  // speedModifier right after a kill
    float rotationSpeed = 200.0f;
    float mouseRotationSpeed = 0.0f;
    float aimingRotationMultiplier = 0.4f;
    float jumpForce = 9.0f;
    float cameraHeightRatio = 0.9f;
    float capsuleHeightStanding = 1.8f;
    float capsuleHeightCrouching = 0.9f;
    float crouchingSharpness = 10.0f;
    float footstepSFXFrequency = 1.0f;  // steps per unit walked
    AudioClip footstepSFX;
    AudioClip jumpSFX;
    AudioClip landSFX;
    AudioClip fallDamageSFX;
    bool recievesFallDamage = false;
    float minSpeedForFallDamage = 10.0f;
    float maxSpeedForFallDamage = 30.0f;
    float fallDamageAtMinSpeed = 10.0f;
    float fallDamageAtMaxSpeed = 50.0f;
    // Touch play input (with enableTouch): the look pad and the on-screen movement stick.
    // Either may be unset; it then reads zero.
    TouchController* touchController = nullptr;
    // Raised with the new stance on every crouch change, inside SetCrouchingState.
    std::vector<std::function<void(bool)>> onStanceChanged;
    bool enableTouch = false;
    Ref<Joystick> joystick;
    float leoSprint = 1.5f;
    float assistSpeed = 0.05f;
    float assistSpeed_y = 0.05f;
    // Under the view; turned toward an assist target to measure the angle to it.
    Ref<GameObject> assist_head;

    Vector3 characterVelocity{0.0f};
    bool isGrounded = false;
    bool hasJumpedThisFrame = false;
    bool isDead = false;
    bool isCrouching = false;

    void Start() override;
    void Update() override;

    float RotationMultiplier() const;
    // Standing up without ignoreObstructions is refused (false, nothing changes) when a
    // standing capsule would overlap anything but the character itself.
    bool SetCrouchingState(bool crouched, bool ignoreObstructions);
    // force: jump to the target height at once; otherwise ease toward it this frame.
    void UpdateCharacterHeight(bool force);
    void AddSprintForce();
    void ActivateRunningBoost();
    void DeactivateRunningBoost();
    // Aim-assist pull toward a world point (touch play only); StopAssist clears it.
    void Assist(const Vector3& assist_pos);
    void StopAssist();
    // The next life after a body death: alive, at rest, full body health and the gun put away
    // at the death back in hand.
    void Revive();

    bool boost() const { return boost_; }
    float x_rot() const { return x_rot_; }
    float y_rot() const { return y_rot_; }
    float cameraVerticalAngle() const { return cameraVerticalAngle_; }
    Vector3 groundNormal() const { return groundNormal_; }
    float targetCharacterHeight() const { return targetCharacterHeight_; }

private:
    void GroundCheck();
    void HandleLanding(bool wasGrounded);
    void HandleCharacterMovement(float dt);
    void HandleLook();
    Vector3 MoveInput() const;
    void MoveOnGround(const Vector3& worldMove, float dt);
    void MoveInAir(const Vector3& worldMove, float dt);
    void MoveAndCollide(float dt);
    Vector3 TouchLook() const;
    Vector3 GetDirectionReorientedOnSlope(const Vector3& direction, const Vector3& slopeNormal) const;
    bool IsNormalUnderSlopeLimit(const Vector3& normal) const;
    Vector3 CapsuleBottom() const;
    Vector3 CapsuleTop(float height) const;
    void Play(const AudioClip& clip);
    void OnDie();

    CharacterController* controller_ = nullptr;
    PlayerInputHandler* input_ = nullptr;
    PlayerWeaponsManager* weapons_ = nullptr;
    Health* health_ = nullptr;
    Actor* actor_ = nullptr;
    bool boost_ = false;
    int weaponBeforeDeath_ = -1;
    float x_rot_ = 0.0f;
    float y_rot_ = 0.0f;
    Vector3 groundNormal_{0.0f, 1.0f, 0.0f};
    Vector3 latestImpactSpeed_{0.0f};
    float lastTimeJumped_ = -1.0e9f;
    float cameraVerticalAngle_ = 0.0f;
    float footstepDistanceCounter_ = 0.0f;
    float targetCharacterHeight_ = 1.8f;
};

}  // namespace hf
