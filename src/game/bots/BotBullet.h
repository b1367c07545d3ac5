#pragma once
// A bullet of a bot's pool (tags "BulletRed", "BulletBlue", or "BulletGrey" once a free-for-all
// bot fired it). Parked (inactive, at kParkPosition, its collider out of the physics world) →
// in flight after its pool's ShootBullet →
// parked again after a stopping contact, or recalled straight into a new flight by the pool.
//
// Flight: every frame while `active` it moves along its own forward axis at kSpeed (no gravity,
// no lifetime). It is a fast-moving sphere trigger on the bot-bullet layer, so it reports the
// volumes it passes within one physics step.
//
// Contacts (trigger entry, by the other object's tag):
//   "Wall" or "Ground"  stops it.
//   "Player"            red and free-for-all bullets hurt the player through its PlayerTunnel
//                       (hittedBy, killer, ShowHit, GetHit) and stop; blue bullets pass.
//   "Blue" / "Red"      kill credit only: the victim's Enemy gets lastAttacker = botName. The
//                       damage and the stop are the victim's damage intake (Enemy), which also
//                       takes the credit from the bullet itself, so the order of the two
//                       callbacks for one contact does not matter.
// Teammates, the shooter's own body, aim-assist volumes and the train area let it through.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BotBulletPool;
class Rigidbody;
class MeshRenderer;

class BotBullet : public Component {
public:
    // Stopped bullets wait here, below every map.
    static inline const Vector3 kParkPosition{0.0f, -20.0f, 0.0f};
    static constexpr float kSpeed = 120.0f;  // units per second

    float damage = 0.0f;
    Ref<GameObject> parent;  // the shooter's behaviour object (it carries its Enemy too)
    bool redTeam = false;
    bool greyTeam = false;
    bool active = false;  // in flight
    std::string botName;
    BotBulletPool* pool = nullptr;
    Rigidbody* rb = nullptr;        // optional: its velocity is zeroed at every reuse
    MeshRenderer* tracer = nullptr;   // optional: shown only in flight

    // Ends the flight: inactive, parked at kParkPosition. The park is a teleport, so the
    // physics step does not sweep the bullet's trigger along it.
    void StopBullet();
    // Zero velocity, not in flight (the pool calls it before every shot).
    void Reset();
    // The object's tag becomes "BulletGrey" for good.
    void GreyTag();
    // Shows the tracer and starts the flight from where the pool put the bullet.
    void Launch();

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void HitPlayer(Collider& other);
    void CreditKill(Collider& other);
    void ShowTracer(bool on);
};

}  // namespace hf
