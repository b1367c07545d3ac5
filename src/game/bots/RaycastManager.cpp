/*
 * Turns its object for a candidate, casts one ray and sorts the outcome into nothing, seen or
 * blocked. CheckEnemy uses that outcome to collect targets, CheckShoot to drive or stop the
 * attack. Both go through Look and share ray, hit and the object's rotation, so each check
 * overwrites the one before.
 */
#include "game/bots/RaycastManager.h"

#include "game/bots/BotBehaviour.h"
#include "game/match/Tags.h"
#include "platform/physics/Physics.h"

namespace hf {

void RaycastManager::Start() {
    maxDist = kMaxDist;
    const int assistor = LayerMask::NameToLayer(tags::Assistor);
    // Area volumes (capture zone, payload area, medkits, pickups) sit on "Ignore Raycast" and
    // must not stand between a bot and what it looks at.
    layerMask = LayerMask::Everything & ~LayerMask::Bit(assistor) & ~Physics::IgnoreRaycastLayer;
}

// Has to run again after greyMode changes, since Look compares against the stored playerTag.
void RaycastManager::UpdatePlayerTag() { playerTag = greyMode ? tags::Red : tags::Blue; }

RaycastManager::Sight RaycastManager::Look(GameObject& candidate, const std::string& targetTag) {
    Transform& t = transform();
    t.LookAt(candidate.transform().position());
    // Pitch and roll are dropped and the back is turned to the candidate: a yaw of 30 becomes 210,
    // and the negated forward below then points along 30 again, level with the ground.
    t.SetEulerAngles({0.0f, t.eulerAngles().y + 180.0f, 0.0f});
    ray.origin = t.position();
    ray.direction = -t.forward();
    hit = RaycastHit{};
    if (!Physics::Raycast(ray.origin, ray.direction, hit, static_cast<float>(maxDist), layerMask,
                          QueryTriggerInteraction::Collide)) {
        return Sight::Nothing;
    }
    // An inactive bot gives Nothing and not Blocked, so CheckShoot leaves its attack state alone.
    if (!bot || !bot->active) return Sight::Nothing;
    const std::string& seen = hit.gameObject ? hit.gameObject->tag() : std::string();
    const bool inSight = seen == targetTag || (seen == tags::Player && targetTag == playerTag);
    return inSight ? Sight::Seen : Sight::Blocked;
}

void RaycastManager::CheckEnemy(GameObject& targetEnemy, const std::string& targetTag) {
    // bot needs no test here because Look returns Seen only after finding it non-null.
    if (Look(targetEnemy, targetTag) == Sight::Seen) bot->targetEnemies.emplace_back(targetEnemy);
}

void RaycastManager::CheckShoot(GameObject& targetEnemy, const std::string& targetTag) {
    switch (Look(targetEnemy, targetTag)) {
        case Sight::Seen: bot->TargetAvaible(); break;
        case Sight::Blocked: bot->StopAttack(); break;
        case Sight::Nothing: break;
    }
}

}  // namespace hf
