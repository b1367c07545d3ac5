#pragma once
// The decision-making half of a bot, on the same object as its Enemy (a child of the bot's
// root `parent`). So far: the state flags the actor drives, the candidate list and tags, the
// destination choice among the map points (or next to the payload in train mode), the
// navigation agent's stop and resume, death, respawn and the end-of-play freeze. Sight,
// aiming and firing join with the bot's combat.
//
// Random draws go through Random so a seeded run repeats.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Enemy;
class MapPoints;
class NavMeshAgent;
class BotBulletPool;
class BoxCollider;
class Rigidbody;
class Transform;

class BotBehaviour : public Component {
public:
    // Local position of the behaviour's object under its root while walking.
    static constexpr float kWalkHeight = 2.0f;
    // A new destination is chosen once the path left is shorter than this (units).
    static constexpr float kArrivalDistance = 1.0f;
    // Impulse of a ragdoll death, along the direction away from the player.
    static constexpr float kRagdollImpulse = 250.0f;

    Ref<GameObject> parent;     // the bot's root object
    Enemy* main = nullptr;      // must be set in the template
    NavMeshAgent* agent = nullptr;  // on the root: it walks the whole bot
    MapPoints* mapPoints = nullptr;  // written by the spawner
    Transform* model = nullptr;      // put back to local (0, -0.5, 0) at respawn
    Transform* trainTransform = nullptr;
    BotBulletPool* pool = nullptr;  // the bullet pool of the bot's side, written at load

    bool active = false;  // the bot acts
    bool freeze = false;  // frozen at the end of play: blocks everything, cancels respawns
    bool attack = false;
    bool reloading = false;
    bool moving = false;
    bool low_hp = false;
    bool dead = false;
    bool tdm = false;
    bool train = false;
    bool demolition = false;
    bool deathmatch = false;
    bool isBlind = false;

    std::string name;       // the bot's display name, carried by its bullets
    std::string targetTag;  // "Blue" for red bots, "Red" for blue and free-for-all bots
    float checkDelay = 0.5f;  // seconds between sight checks, from the spawner
    float rotSpeed = 5.0f;    // turning rate, from the spawner
    float checkTime = 0.0f;
    float targetRot = 180.0f;

    Ref<Transform> targetPoint;  // the current destination marker
    // The candidate list, shared with the spawner (its redEnemies or blueEnemies).
    const std::vector<Ref<GameObject>>* enemies = nullptr;
    std::vector<Ref<GameObject>> targetEnemies;
    Ref<GameObject> targetEnemy;
    int trainRate = 2;  // one destination in trainRate is next to the train

    int heroIndex = 0;
    float maxBullets = 0.0f;
    float reloadTime = 0.0f;
    float shootDelay = 0.0f;
    float damage = 0.0f;
    float spread = 0.0f;
    float ultiFillRate = 0.0f;
    float ultiFill = 0.0f;
    bool ultiReady = false;
    float bulletCount = 0.0f;
    float reloadTimer = 0.0f;
    float shootTimer = 0.0f;
    int shootCount = 0;
    bool isShotgun = false;
    bool bulletGrey = false;  // free-for-all bullets (demolition and deathmatch)

    bool dontUpdateRigs = false;
    bool useRagdoll = false;
    BoxCollider* collider = nullptr;  // off while ragdolled
    Rigidbody* rb = nullptr;          // receives the death impulse

    // Chooses the candidate list and the target tag from the bot's side. Logs "somethings off"
    // when a free-for-all bot is missing from its own list.
    void LoadEnemies();
    void StartBot();
    // A new destination (only while active and not frozen).
    void Move();
    // With probability 1/max, Move(). max < 1 never moves.
    void MoveRandom(int max);
    // Being hit: a roaming bot turns on `attacker` 1 time in 2, a busy one 1 time in 3.
    void CheckAttacked(GameObject& attacker);
    void StopAttack();
    // Stops the bot for good: frozen, inactive, agent speed 0. Nothing restores the speed.
    void Freeze();
    void Die();
    void DieTutorial();
    void CheckRagdoll();
    // Back into play with a fresh magazine and a new destination; `freeze` stays as it is.
    void Respawn();
    void ResetModelPos();
    void LowHp();
    void UpdateGamemode(bool tdm_, bool train_, bool demolition_, bool deathmatch_);
    // Tags the root "Red".
    void UpdateParentTag();
    // The firing-state reset of a load.
    void Loaded();

    // Keeps walking: a new destination once the current one is (nearly) reached.
    void Update() override;

private:
    void GoTo(const Vector3& destination);
    Ref<GameObject> marker_;  // the bot's own destination marker in train mode
};

}  // namespace hf
