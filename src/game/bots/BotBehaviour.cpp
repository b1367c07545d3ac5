/*
 * Drives one bot frame by frame: Update passes to Act, which turns the body, keeps it walking,
 * then runs Roam while there is no fight or Fight while there is one. The two halves share
 * `attack`, `targetEnemy` and the `checkTime` clock; sight checks and hits set a target,
 * StopAttack drops it. LoadEnemies has to run before any sight check, because it picks the
 * candidate list and the tag to look for. Movement funnels through GoTo, and Move does nothing
 * unless the bot is active and not frozen.
 */
#include "game/bots/BotBehaviour.h"

#include <algorithm>
#include <cmath>

#include "game/bots/BotActivity.h"
#include "game/bots/Enemy.h"
#include "game/bots/BotBulletPool.h"
#include "game/bots/EnemyManager.h"
#include "game/bots/RaycastManager.h"
#include "game/bots/RigController.h"
#include "game/match/MapPoints.h"
#include "game/match/Train.h"
#include "game/match/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Profiler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace hf {

void BotBehaviour::LoadEnemies() {
    if (!main) {
        Log::Error("BotBehaviour: no Enemy set in the template");
        return;
    }
    EnemyManager* manager = main->enemyManager;
    if (raycastManager) {
        raycastManager->greyMode = main->grey;
        raycastManager->UpdatePlayerTag();
    }
    // Grey is tested before the red side, so a grey bot gets the red list and tag whatever
    // `red_team` says, and keeps its present `trainRate`. The list is held by pointer, so later
    // changes to the manager's list show up without another load.
    if (main->grey) {
        targetTag = tags::Red;
        enemies = manager ? &manager->redEnemies : nullptr;
        const bool listed = enemies && std::find(enemies->begin(), enemies->end(), parent) != enemies->end();
        if (!listed) Log::Error("somethings off");
    } else if (main->red_team) {
        targetTag = tags::Blue;
        trainRate = kRedObjectiveRate;
        enemies = manager ? &manager->blueEnemies : nullptr;
    } else {
        targetTag = tags::Red;
        trainRate = kBlueObjectiveRate;
        enemies = manager ? &manager->redEnemies : nullptr;
    }
}

void BotBehaviour::StartBot() {
    LoadEnemies();
    active = true;
    freeze = false;
    reloading = false;
    Move();
}

void BotBehaviour::Move() {
    if (!active || freeze) return;
    Transform* goal = train ? trainTransform : objective;
    // The draw runs from 0 to trainRate - 1: a rate of 1 gives 0 every time, so the bot always
    // heads for the objective, while 4 sends it there one time in four. Without a marker the bot
    // falls through to the map points.
    if (goal && marker_ && Random::Range(0, trainRate) == 0) {
        const Vector2 half = train ? Vector2(kTrainSpread) : objectiveHalfSize;
        const Vector3 offset{Random::Range(-half.x, half.x), 0.0f, Random::Range(-half.y, half.y)};
        marker_->transform().SetPosition(goal->position() + offset);
        targetPoint = &marker_->transform();
        GoTo(targetPoint->position());
        return;
    }
    Transform* point = mapPoints ? mapPoints->RandomPoint() : nullptr;
    // The agent keeps its earlier destination when there is no point to choose.
    if (!point) {
        Log::Warning("BotBehaviour: no map point to walk to");
        return;
    }
    targetPoint = point;
    GoTo(point->position());
}

void BotBehaviour::GoTo(const Vector3& destination) {
    if (agent) agent->SetDestination(destination);
    // The agent moves the root, so this child is put back to its fixed offset above it rather than
    // being walked itself.
    transform().SetLocalPosition({0.0f, kWalkHeight, 0.0f});
    Animate("run");
    moving = true;
}

void BotBehaviour::MoveRandom(int max) {
    if (max < 1) return;
    if (Random::Range(0, max) == 0) Move();
}

void BotBehaviour::CheckAttacked(GameObject& attacker) {
    if (!active || freeze) return;
    // A bot already fighting switches target less readily, 1 in 3 against 1 in 2. The attacker is
    // taken without a sight check; resetting `checkTime` below gives the bot a full `checkDelay`
    // before CheckTarget tests it.
    if (Random::Range(0, attack ? 3 : 2) != 0) return;
    targetEnemy = &attacker;
    attack = true;
    checkTime = 0.0f;
    UpdateRigControllers(true);
}

void BotBehaviour::CheckForEnemy() {
    HF_PROFILE_SCOPE("bot sight");
    if (isBlind) {
        MoveRandom(2);
        return;
    }
    // Emptied first, so that candidates seen in an earlier pass can't be drawn as targets by
    // CheckAvaibleEnemies below.
    targetEnemies.clear();
    if (enemies && raycastManager) {
        for (const Ref<GameObject>& candidate : *enemies) {
            // A free-for-all bot's list holds itself; it never takes itself as a target.
            if (!candidate || candidate == parent) continue;
            raycastManager->CheckEnemy(*candidate, targetTag);
        }
    }
    CheckAvaibleEnemies();
}

void BotBehaviour::CheckAvaibleEnemies() {
    const int n = static_cast<int>(targetEnemies.size());
    if (n >= 1) {
        targetEnemy = n == 1 ? targetEnemies.front() : targetEnemies[static_cast<size_t>(Random::Range(0, n))];
        attack = true;
        checkTime = 0.0f;
        // Guarded by `attack` so that a roaming bot that sees no one keeps its route; StopAttack
        // would otherwise roll for a new destination at every look.
        UpdateRigControllers(true);
    } else if (attack) {
        StopAttack();
    }
}

void BotBehaviour::CheckTarget() {
    if (isBlind || !raycastManager || !targetEnemy) return;
    raycastManager->CheckShoot(*targetEnemy, targetEnemy->tag());
}

void BotBehaviour::StartAttack() {
    attack = true;
    checkTime = 0.0f;
    UpdateRigControllers(true);
}

void BotBehaviour::StopAttack() {
    targetEnemy = nullptr;
    attack = false;
    checkTime = 0.0f;
    MoveRandom(3);
    if (!dontUpdateRigs) UpdateRigControllers(false);
}

void BotBehaviour::TargetAvaible() {
    checkTime = 0.0f;
    MoveRandom(5);
}

void BotBehaviour::Shoot() {
    if (!pool) {
        Log::Error("Pool not defined");
        return;
    }
    Transform& muzzle = bulletPos ? *bulletPos : transform();
    if (targetEnemy) muzzle.LookAt(targetEnemy->transform().position());
    if (isShotgun) {
        FirePellets(muzzle);
        return;
    }
    // The muzzle was just pointed at the target, so its yaw is the true bearing and `aimOffset_`
    // is the error on top. Both angles passed on carry the same error.
    const float yaw = muzzle.eulerAngles().y + aimOffset_;
    pool->ShootBullet(name, static_cast<int>(std::trunc(damage)), &gameObject(), muzzle.position(), spread, yaw,
                      yaw + 180.0f, bulletGrey);
    Fired();
}

void BotBehaviour::FirePellets(Transform& muzzle) {
    if (!targetEnemy) return;
    // Leaves before Fired, so a shot out of range has no flash or sound and isn't counted, though
    // CycleMagazine has already taken the round.
    if (Vec3::Distance(muzzle.position(), targetEnemy->transform().position()) > pelletRange) return;
    const float yaw = muzzle.eulerAngles().y + aimOffset_;
    for (int i = 0; i < pelletCount; ++i) {
        // Drawn anew for each pellet around one shared aim error: with yaw 30 and a fan of -4, the
        // last angle is 30 + 180 - 4 = 206. Each pellet carries the full `damage`.
        const float fan = Random::Range(-pelletSpread, pelletSpread);
        pool->ShootBullet(name, static_cast<int>(std::trunc(damage)), &gameObject(), muzzle.position(), spread, yaw,
                          yaw + 180.0f + fan, bulletGrey, true);
    }
    if (pelletCount > 0) Fired();
}

void BotBehaviour::Fired() {
    // Tested before the increment, so it reports once until Loaded clears `shootCount`; Respawn
    // leaves the count alone.
    if (shootCount == 0) BotActivity::FirstShot();
    shootCount += 1;
    fired_ = true;
    if (muzzleFlash) muzzleFlash->Play();
    if (shotSound) shotSound->PlayOneShot(shotSound->clip);
}

void BotBehaviour::Animate(const std::string& animation) {
    if (animation == "run") {
        if (anim) {
            anim->applyRootMotion = false;
            anim->SetBool("run", true);
            anim->SetBool("dead", false);
        }
        // Only the head rig comes on here. The aiming rigs follow the fight instead, through
        // UpdateRigControllers.
        UpdateHeadRig(true);
    } else if (animation == "dead") {
        if (anim) {
            anim->applyRootMotion = false;
            anim->SetBool("dead", true);
        }
        UpdateRigControllers(false);
        UpdateHeadRig(false);
    }
}

void BotBehaviour::UpdateRigControllers(bool on) {
    for (RigController* rig : rigControllers) {
        if (rig) rig->ChangeActive(on);
    }
}

void BotBehaviour::UpdateHeadRig(bool on) {
    if (headRig) headRig->ChangeActive(on);
}

void BotBehaviour::BlindSkill(bool /*isPlayer*/) {
    isBlind = true;
    StopAttack();
    MoveRandom(2);
    // Not kept in a handle: an earlier blinding is never cancelled by a later one.
    StartRoutine(BlindTimer());
}

Routine BotBehaviour::BlindTimer() {
    co_await wait(kBlindTime);
    // Blinded at 0 s and again at 3 s, the bot sees again at 5 s, when the first timer runs out.
    isBlind = false;
}

void BotBehaviour::StopBlindness() { isBlind = false; }

void BotBehaviour::Freeze() {
    // Respawn sets `active` again but leaves `freeze`, which is why Update and Move test both
    // flags.
    freeze = true;
    moving = false;
    if (agent) agent->SetSpeed(0.0f);
    active = false;
    if (anim) anim->SetBool("run", false);
}

void BotBehaviour::DieTutorial() {
    active = false;
    moving = false;
    Animate("dead");
    dead = true;
    CheckRagdoll();
}

void BotBehaviour::Die() {
    DieTutorial();
    // Sending the agent to where the root already stands ends its walk, so the body doesn't slide
    // on toward the old destination.
    if (agent && parent) agent->SetDestination(parent->transform().position());
}

void BotBehaviour::CheckRagdoll() {
    if (!useRagdoll) return;
    if (anim) anim->SetEnabled(false);
    if (collider) collider->SetEnabled(false);
    GameObject* playerObject = main ? main->playerObject.Get() : nullptr;
    if (!rb || !playerObject) return;
    const Vector3 away = transform().position() - playerObject->transform().position();
    const float length = glm::length(away);
    // A bot standing on the player has no direction to be pushed in, and dividing by that length
    // would give a broken force. Otherwise the push has the same strength at any distance.
    if (length < 1e-5f) return;
    rb->AddForce(away / length * kRagdollImpulse, ForceMode::Impulse);
}

void BotBehaviour::Respawn() {
    if (useRagdoll) {
        if (anim) anim->SetEnabled(true);
        if (collider) collider->SetEnabled(true);
    }
    dead = false;
    ResetModelPos();
    reloading = false;
    attack = false;
    // Has to come before Move at the end, which returns at once for an inactive bot.
    active = true;
    bulletCount = maxBullets;
    targetEnemy = nullptr;
    checkTime = 0.0f;
    low_hp = false;
    coverTaken_ = false;
    coverLeft_ = 0.0f;
    // Forgetting the engaged target makes Engage draw a new reaction delay and aim error even if
    // the bot meets the same opponent again.
    engaged_ = nullptr;
    Spawned();
    Move();
}

void BotBehaviour::Spawned() { holdFire_ = demolition ? kSpawnHoldFire : 0.0f; }

void BotBehaviour::Hurt(float share) {
    if (!active || freeze || coverTaken_ || share >= retreatHp) return;
    // Set before the attempt, so a try that finds no threat or no map point still uses up this
    // life's retreat. A `retreatHp` of 0 never gets here, since a share of 0 or more is turned
    // away above.
    coverTaken_ = true;
    TakeCover();
}

void BotBehaviour::TakeCover() {
    GameObject* threat = targetEnemy ? targetEnemy.Get() : (main ? main->playerObject.Get() : nullptr);
    if (!mapPoints || !threat) return;
    const Vector3 from = threat->transform().position();
    Transform* best = nullptr;
    // Starts below any real distance, so even a point right on the threat counts as a candidate.
    // The draws are random and may repeat; the farthest of them wins.
    float bestDistance = -1.0f;
    for (int i = 0; i < kCoverCandidates; ++i) {
        Transform* point = mapPoints->RandomPoint();
        if (!point) continue;
        const float d = Vec3::Distance(point->position(), from);
        if (d > bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    if (!best) return;
    // The order matters: StopAttack clears `targetEnemy`, so the threat's position is read before
    // it, and it may roll a random destination, which the GoTo below then replaces.
    StopAttack();
    coverLeft_ = kCoverSeconds;
    targetPoint = best;
    GoTo(best->position());
}

void BotBehaviour::ResetModelPos() {
    if (model) model->SetLocalPosition({0.0f, -0.5f, 0.0f});
}

void BotBehaviour::LowHp() {
    low_hp = true;
    MoveRandom(2);
}

void BotBehaviour::UpdateGamemode(bool tdm_, bool train_, bool demolition_, bool deathmatch_) {
    tdm = tdm_;
    train = train_;
    demolition = demolition_;
    deathmatch = deathmatch_;
    bulletGrey = demolition_ || deathmatch_;
    if (!train_) {
        // Outside train mode `objective` must be set before this call, or no marker is made and
        // Move uses only map points. An existing marker is reused.
        if (objective && !marker_) marker_ = &scene().CreateGameObject("BotDestination");
        return;
    }
    if (main && main->trainManager) {
        trainTransform = main->trainManager->trainTransform;
    } else {
        Log::Error("BotBehaviour: a train-mode bot without a payload");
    }
    if (!marker_) marker_ = &scene().CreateGameObject("BotDestination");
}

void BotBehaviour::UpdateParentTag() {
    if (parent) parent->SetTag(tags::Red);
}

void BotBehaviour::Loaded() {
    reloading = false;
    isBlind = false;
    ultiReady = false;
    dead = false;
    bulletCount = maxBullets;
    ultiFill = 0.0f;
    reloadTimer = 0.0f;
    shootTimer = 0.0f;
    shootCount = 0;
}

void BotBehaviour::Start() {
    if (lookTarget) lookTargetStartPos = lookTarget->localPosition();
    if (dontUpdateRigs) UpdateRigControllers(true);
}

void BotBehaviour::Update() {
    HF_PROFILE_SCOPE("bot behaviour");
    const float dt = Time::deltaTime();
    // Taken once, so Act and the activity count judge the frame by the same state even if Act
    // changes the flags.
    const bool acting = active && !freeze;
    Act(dt, acting);
    if (acting) {
        TrackActivity(dt);
    } else {
        tracked_ = false;  // death and freeze are no idle time, and a respawn is no move
    }
}

void BotBehaviour::TrackActivity(float dt) {
    const Vector3 root = parent ? parent->transform().position() : transform().position();
    const Quaternion rotation = transform().localRotation();
    if (tracked_) {
        const bool moved = Vec3::Distance(root, lastRootPos_) > BotActivity::kStillDistance;
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // at 1 keeps rounding from pushing acos out of its domain. A value of 0.7071 means 2 * 45
        // = 90 degrees turned.
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(rotation, lastRot_)));
        const bool turned = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg > BotActivity::kStillAngle;
        BotActivity::Lived(dt, !moved && !turned && !fired_);
    }
    lastRootPos_ = root;
    lastRot_ = rotation;
    tracked_ = true;
    // Cleared only after it was read, so it covers shots since the last tracked frame.
    fired_ = false;
}

void BotBehaviour::Act(float dt, bool acting) {
    if (acting) {
        Turn(dt);
        holdFire_ = std::max(0.0f, holdFire_ - dt);
    }
    if (moving && acting) {
        if (transform().localPosition().x != 0.0f) transform().SetLocalPosition({0.0f, kWalkHeight, 0.0f});
        if (agent && agent->RemainingDistanceBelow(kArrivalDistance)) Move();
    }
    if (!acting) return;
    if (!attack) {
        Roam(dt);
        // Roam may just have found a target, in which case the fight starts in this same frame.
        if (!attack) return;
    }
    Fight(dt);
}

void BotBehaviour::Turn(float dt) {
    if (targetRotVector.y != targetRot) targetRotVector = Vector3(0.0f, targetRot, 0.0f);
    // Covers a share of the remaining angle: at `rotSpeed` 5 a frame of 0.02 s closes a tenth of
    // it. The clamp makes a frame longer than 0.2 s land on the target instead of overshooting.
    const float t = std::clamp(rotSpeed * dt, 0.0f, 1.0f);
    const Quaternion from = transform().localRotation();
    Quaternion to = Quat::Euler(targetRotVector);
    // The short way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    transform().SetLocalRotation(glm::normalize(glm::lerp(from, to, t)));
}

void BotBehaviour::Roam(float dt) {
    targetRot = 180.0f;
    // `checkTime` stands still meanwhile, and StopAttack zeroed it when cover began, so the first
    // look comes a full `checkDelay` after the countdown ends.
    if (coverLeft_ > 0.0f) {
        coverLeft_ -= dt;  // on the way to cover it looks for no one
    } else if (checkTime < checkDelay) {
        checkTime += dt;
    } else {
        CheckForEnemy();
        checkTime = 0.0f;
    }
    if (lookTarget) {
        lookTarget->SetLocalPosition(
            Vec3::Lerp(lookTarget->localPosition(), lookTargetStartPos, std::clamp(dt * kLookRate, 0.0f, 1.0f)));
    }
}

void BotBehaviour::Engage() {
    engaged_ = targetEnemy;
    reactLeft_ = reactionTime;
    aimOffset_ = aimError > 0.0f ? Random::Range(-aimError, aimError) : 0.0f;
    strafeTimer_ = Random::Range(kStrafeMinSeconds, kStrafeMaxSeconds);
}

void BotBehaviour::Strafe(float dt) {
    if (!targetEnemy || !parent) return;
    strafeTimer_ -= dt;
    if (strafeTimer_ > 0.0f) return;
    strafeTimer_ = Random::Range(kStrafeMinSeconds, kStrafeMaxSeconds);
    const Vector3 at = parent->transform().position();
    Vector3 toward = targetEnemy->transform().position() - at;
    toward.y = 0.0f;
    const float length = glm::length(toward);
    // A shotgun out of range closes in: from afar its rounds are spent without a shot.
    if (isShotgun && length > pelletRange) {
        GoTo(targetEnemy->transform().position());
        return;
    }
    if (strafe <= 0.0f || length < 1e-3f) return;
    // The flat direction turned a quarter circle and scaled to length 1: toward (3, 0, 4), length
    // 5, gives (-0.8, 0, 0.6). The length check above guards this division.
    const Vector3 side = Vector3(-toward.z, 0.0f, toward.x) / length;
    GoTo(at + side * (Random::Range(0, 2) == 0 ? strafe : -strafe));
}

void BotBehaviour::Fight(float dt) {
    // StopAttack leaves `engaged_` alone, so losing and refinding the same opponent keeps the
    // settled aim and whatever is left of the delay.
    if (targetEnemy != engaged_) Engage();
    reactLeft_ = std::max(0.0f, reactLeft_ - dt);
    // Exponential decay gives the same result at any frame rate: with `aimSettle` 2, an error of 6
    // degrees is about 2.2 after half a second. It also shrinks during the reaction delay.
    aimOffset_ *= std::exp(-aimSettle * dt);
    if (lookTarget && targetEnemy) {
        lookTarget->SetPosition(Vec3::Lerp(lookTarget->position(), targetEnemy->transform().position(),
                                           std::clamp(dt * kLookRate, 0.0f, 1.0f)));
    }
    // While either delay runs the whole cycle stands still, reloading included.
    if (reactLeft_ <= 0.0f && holdFire_ <= 0.0f) CycleMagazine(dt);
    Strafe(dt);
    if (rot && targetEnemy) {
        rot->SetPosition(transform().position());
        rot->LookAt(targetEnemy->transform().position());
        // A pivot yaw of 40 becomes 220, since the figure faces the body's back. Turn uses it from
        // the next frame, as it runs before Fight.
        targetRot = rot->localEulerAngles().y + 180.0f;
    }
    if (checkTime < checkDelay) {
        checkTime += dt;
    } else {
        CheckTarget();
        checkTime = 0.0f;
    }
}

void BotBehaviour::CycleMagazine(float dt) {
    if (reloading) {
        reloadTimer += dt;
        if (reloadTimer > reloadTime) {
            bulletCount = maxBullets;
            MoveRandom(4);
            reloading = false;
        }
        return;
    }
    if (shootTimer < shootDelay) {
        shootTimer += dt;
        return;
    }
    bulletCount -= 1.0f;
    // With 3 rounds the count goes 2, 1, 0, and the third shot starts the reload yet still leaves
    // through Shoot below. `shootTimer` restarts too, so after the reload another `shootDelay`
    // passes before the next shot.
    if (bulletCount < 1.0f) {
        reloadTimer = 0.0f;
        MoveRandom(4);
        reloading = true;
    }
    Shoot();
    shootTimer = 0.0f;
}

}  // namespace hf
