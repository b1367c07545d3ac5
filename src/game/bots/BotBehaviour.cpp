#include "game/bots/BotBehaviour.h"

#include <algorithm>

#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/match/MapPoints.h"
#include "game/match/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hf {

void BotBehaviour::LoadEnemies() {
    if (!main) {
        Log::Error("BotBehaviour: no Enemy set in the template");
        return;
    }
    EnemyManager* manager = main->enemyManager;
    if (main->grey) {
        targetTag = tags::Red;
        enemies = manager ? &manager->redEnemies : nullptr;
        const bool listed = enemies && std::find(enemies->begin(), enemies->end(), parent) != enemies->end();
        if (!listed) Log::Error("somethings off");
    } else if (main->red_team) {
        targetTag = tags::Blue;
        trainRate = 2;
        enemies = manager ? &manager->blueEnemies : nullptr;
    } else {
        targetTag = tags::Red;
        trainRate = 5;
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
    if (train) {
        const int r = Random::Range(0, trainRate);
        if (r == 0 && trainTransform && marker_) {
            const Vector3 offset{Random::Range(-6.0f, 6.0f), 0.0f, Random::Range(-6.0f, 6.0f)};
            marker_->transform().SetPosition(trainTransform->position() + offset);
            targetPoint = &marker_->transform();
            GoTo(targetPoint->position());
            return;
        }
    }
    Transform* point = mapPoints ? mapPoints->RandomPoint() : nullptr;
    if (!point) {
        Log::Warning("BotBehaviour: no map point to walk to");
        return;
    }
    targetPoint = point;
    GoTo(point->position());
}

void BotBehaviour::GoTo(const Vector3& destination) {
    if (agent) agent->SetDestination(destination);
    transform().SetLocalPosition({0.0f, kWalkHeight, 0.0f});
    // The "run" pose and the head rig are switched on here once the animator joins.
    moving = true;
}

void BotBehaviour::MoveRandom(int max) {
    if (max < 1) return;
    if (Random::Range(0, max) == 0) Move();
}

void BotBehaviour::CheckAttacked(GameObject& attacker) {
    if (!active || freeze) return;
    if (Random::Range(0, attack ? 3 : 2) != 0) return;
    targetEnemy = &attacker;
    attack = true;
    checkTime = 0.0f;
}

void BotBehaviour::StopAttack() {
    targetEnemy = nullptr;
    attack = false;
    checkTime = 0.0f;
    MoveRandom(3);
}

void BotBehaviour::Freeze() {
    freeze = true;
    moving = false;
    if (agent) agent->SetSpeed(0.0f);
    active = false;
}

void BotBehaviour::DieTutorial() {
    active = false;
    moving = false;
    // The "dead" pose and the rigs off come with the animator.
    dead = true;
    CheckRagdoll();
}

void BotBehaviour::Die() {
    DieTutorial();
    if (agent && parent) agent->SetDestination(parent->transform().position());
}

void BotBehaviour::CheckRagdoll() {
    if (!useRagdoll) return;
    if (collider) collider->SetEnabled(false);
    GameObject* playerObject = main ? main->playerObject.Get() : nullptr;
    if (!rb || !playerObject) return;
    const Vector3 away = transform().position() - playerObject->transform().position();
    const float length = glm::length(away);
    if (length < 1e-5f) return;
    rb->AddForce(away / length * kRagdollImpulse, ForceMode::Impulse);
}

void BotBehaviour::Respawn() {
    if (useRagdoll && collider) collider->SetEnabled(true);
    dead = false;
    ResetModelPos();
    reloading = false;
    attack = false;
    active = true;
    bulletCount = maxBullets;
    targetEnemy = nullptr;
    checkTime = 0.0f;
    low_hp = false;
    Move();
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
    if (train_ && !marker_) marker_ = &scene().CreateGameObject("BotDestination");
    // The payload's point (trainTransform) is taken from the train once the payload mode joins.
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

void BotBehaviour::Update() {
    if (!moving || !active || freeze) return;
    if (transform().localPosition().x != 0.0f) transform().SetLocalPosition({0.0f, kWalkHeight, 0.0f});
    if (agent && agent->remainingDistance() < kArrivalDistance) Move();
}

}  // namespace hf
