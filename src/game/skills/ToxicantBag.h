#pragma once
// The throwable gas bag. While not thrown it is a hidden child of the hand (`normalParent`).
// Throw() detaches it at its hand pose and flings it as a tumbling physics body along its own
// downward axis; when its trigger meets a collider tagged "Ground" it lands (ShowActualBag):
// rests at the fixed world height kRestHeight, settles flat and releases the `poison` cloud (a
// trigger with a PoisonProp, on the layer rays ignore) for `time` seconds. The gas then stops,
// and kReturnDelay seconds later the bag is back in the hand, hidden (ReAttach).
//
// A bag thrown on the run keeps its thrower's speed as well (`carrier`): a hero running as fast
// as the throw would otherwise catch up with the bag and see it from the inside.
//
// A bag that meets no ground within kMaxFlight seconds (thrown over the map's edge) returns to
// the hand the same way, so its thrower never loses the skill.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ParticleSystem;
class BoxCollider;
class Rigidbody;
class Collider;
class PlayerCharacterController;

class ToxicantBag : public Component {
public:
    static constexpr float kRestHeight = 0.62f;
    static constexpr float kReturnDelay = 3.0f;
    static constexpr float kMaxFlight = 6.0f;
    static constexpr int kCloudLayer = 2;  // ignored by rays

    ParticleSystem* gas = nullptr;
    BoxCollider* collider = nullptr;
    float time = 8.0f;
    Ref<GameObject> poison;
    Rigidbody* rb = nullptr;
    Ref<GameObject> normalParent;
    // The hero's movement when the hero throws; null for a bot (bots walk far slower than a bag).
    const PlayerCharacterController* carrier = nullptr;
    float force = 12.0f;
    Vector3 rotation{360.0f, 90.0f, 180.0f};
    float rotSpeed = 1.0f;
    float settleSpeed = 6.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void Throw();
    void ShowActualBag();
    void StartGas();
    void StopAll();
    void ReAttach();

    // In the hand (hidden or shown), neither flying nor on the ground.
    bool inHand() const { return inHand_; }
    bool flying() const { return active_; }
    bool settling() const { return rotate_; }
    Quaternion targetRot() const { return targetRot_; }

private:
    Routine GasTimer();
    Routine ReturnTimer();
    Routine FlightLimit();
    void StopBody();

    Vector3 pos_{0.0f};
    Quaternion rot_{1.0f, 0.0f, 0.0f, 0.0f};
    bool active_ = false;
    bool rotate_ = false;
    bool inHand_ = true;
    Quaternion targetRot_{1.0f, 0.0f, 0.0f, 0.0f};
    RoutineHandle gasRoutine_;
    RoutineHandle returnRoutine_;
    RoutineHandle flightRoutine_;
};

}  // namespace hf
