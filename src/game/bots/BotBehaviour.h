#pragma once
// The decision-making half of a bot, on the same object as its Enemy (a child of the bot's
// root `parent`): it roams between map points (or next to the payload in train mode), looks for
// opponents with horizontal rays (RaycastManager) every `checkDelay` seconds, sometimes turns on
// whoever shoots it, turns its body toward its target at `rotSpeed`, aims through its rig
// layers and fires pooled bullets with a magazine and reload cycle.
//
// Every frame (active and not frozen): turn toward `targetRot`; keep walking; without a target
// face local yaw 180 and check for opponents when `checkTime` reaches `checkDelay`; with one,
// run the magazine cycle (a magazine of N rounds gives N shots `shootDelay` apart, then
// `reloadTime` without fire), take the target's bearing and re-check it every `checkDelay`.
// A shotgun bot's shot is a spread of `pelletCount` pellets from its side's pool, each turned
// by up to `pelletSpread` degrees either way, and only while its target is within
// `pelletRange`; out of range the round is spent without a shot, as before. (Shotgun bots that
// never fired left a third of a match's opponents harmless.) Blindness skips every check.
//
// Activity: every acting frame counts toward BotActivity, idle when the bot's root neither
// moved nor its body turned and it fired nothing.
//
// The figure faces the body's backward axis: a body at local yaw 180 looks along its root's
// forward, and targetRot = bearing + 180 turns it toward the target.
//
// Skill (from the match's difficulty): a new target is first fired at after `reactionTime`,
// with a bearing error drawn within `aimError` degrees that shrinks at `aimSettle` a second.
// A firing bot with `strafe` > 0 steps that far sideways to its target now and then; a bot
// whose health falls below `retreatHp` of its bar breaks off once a life toward the map point
// farthest from its threat, and looks for no one on the way (kCoverSeconds at most). In
// demolition a bot holds its fire for kSpawnHoldFire seconds after spawning. A shotgun bot
// whose target is out of its pellets' range walks toward it.
//
// Random draws go through Random so a seeded run repeats.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;
class AudioSource;
class Enemy;
class MapPoints;
class ParticleSystem;
class RaycastManager;
class RigController;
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

    static constexpr float kLookRate = 3.0f;  // easing rate of the rig's look target
    static constexpr float kSpawnHoldFire = 2.0f;
    static constexpr float kCoverSeconds = 3.0f;
    // Seconds between two sideways steps of a firing bot, drawn in this range.
    static constexpr float kStrafeMinSeconds = 0.8f;
    static constexpr float kStrafeMaxSeconds = 1.8f;
    static constexpr int kCoverCandidates = 4;  // map points weighed for cover
    // Objective modes: one destination in this many is by the wagon or in the zone, for each
    // side (the red bots defend it, so they keep to it more).
    static constexpr int kRedObjectiveRate = 1;
    static constexpr int kBlueObjectiveRate = 4;
    static constexpr float kTrainSpread = 4.0f;  // a destination by the wagon, either way: inside its area

    Ref<GameObject> parent;     // the bot's root object
    Transform* rot = nullptr;   // aim pivot under the root, turned to the target for its bearing
    Enemy* main = nullptr;      // must be set in the template
    RaycastManager* raycastManager = nullptr;
    std::vector<RigController*> rigControllers;  // the aiming rig layers (arms and body)
    RigController* headRig = nullptr;
    Animator* anim = nullptr;          // bools "run" and "dead", trigger "hit"
    Transform* lookTarget = nullptr;   // the point the rig layers aim at
    Transform* bulletPos = nullptr;    // the muzzle
    ParticleSystem* muzzleFlash = nullptr;  // optional: played at every shot
    AudioSource* shotSound = nullptr;       // optional: its clip plays once at every shot
    NavMeshAgent* agent = nullptr;  // on the root: it walks the whole bot
    MapPoints* mapPoints = nullptr;  // written by the spawner
    Transform* model = nullptr;      // put back to local (0, -0.5, 0) at respawn
    Transform* trainTransform = nullptr;
    // The capture zone's centre, and half its width and depth, in the zone mode (else null).
    Transform* objective = nullptr;
    Vector2 objectiveHalfSize{0.0f};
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
    float reactionTime = 0.0f;  // seconds from a new target to the first shot at it
    float aimError = 0.0f;      // degrees, the largest bearing error at a new target
    float aimSettle = 0.0f;     // the error's exponential decay rate, a second
    float strafe = 0.0f;        // sideways step while firing, units; 0 stands still
    float retreatHp = 0.0f;     // share of the health bar below which the bot takes cover
    float targetRot = 180.0f;  // the body's wanted local yaw, degrees
    Vector3 targetRotVector{0.0f, 180.0f, 0.0f};
    Vector3 lookTargetStartPos{0.0f};

    Ref<Transform> targetPoint;  // the current destination marker
    // The candidate list, shared with the spawner (its redEnemies or blueEnemies).
    const std::vector<Ref<GameObject>>* enemies = nullptr;
    std::vector<Ref<GameObject>> targetEnemies;
    Ref<GameObject> targetEnemy;
    // One destination in trainRate is next to the train, or inside the capture zone.
    int trainRate = 2;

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
    int pelletCount = 0;       // pellets of one shotgun shot
    float pelletSpread = 0.0f;  // horizontal spread of the pellets, degrees either way
    float pelletRange = 0.0f;   // a shotgun fires only at a target this close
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
    // Acquisition: every candidate in sight joins targetEnemies; one of them (uniformly) becomes
    // the target. Blind: only MoveRandom(2).
    void CheckForEnemy();
    // The acquisition step on the current targetEnemies; none found drops a target.
    void CheckAvaibleEnemies();
    // Re-check of the current target (skipped while blind).
    void CheckTarget();
    // Being hit: a roaming bot turns on `attacker` 1 time in 2, a busy one 1 time in 3.
    void CheckAttacked(GameObject& attacker);
    void StartAttack();
    void StopAttack();
    // The target is still in sight.
    void TargetAvaible();
    // One bullet (a shotgun: one spread of pellets, in range only) from the side's pool toward
    // the target ("Pool not defined" without a pool).
    void Shoot();
    // "run" or "dead"; anything else does nothing.
    void Animate(const std::string& animation);
    void UpdateRigControllers(bool on);
    void UpdateHeadRig(bool on);
    // Drops the target and blocks checks for kBlindTime seconds from this call; a later
    // blinding does not extend an earlier one.
    void BlindSkill(bool isPlayer);
    void StopBlindness();
    static constexpr float kBlindTime = 5.0f;
    // Stops the bot for good: frozen, inactive, agent speed 0. Nothing restores the speed.
    void Freeze();
    void Die();
    void DieTutorial();
    void CheckRagdoll();
    // Back into play with a fresh magazine and a new destination; `freeze` stays as it is.
    void Respawn();
    void ResetModelPos();
    void LowHp();
    // Health fell to `share` of the bar: breaks off toward cover once a life (see retreatHp).
    void Hurt(float share);
    // The bot came into play: in demolition it holds fire for kSpawnHoldFire seconds.
    void Spawned();
    bool holdingFire() const { return holdFire_ > 0.0f; }
    bool takingCover() const { return coverLeft_ > 0.0f; }
    float aimOffset() const { return aimOffset_; }
    void UpdateGamemode(bool tdm_, bool train_, bool demolition_, bool deathmatch_);
    // Tags the root "Red".
    void UpdateParentTag();
    // The firing-state reset of a load.
    void Loaded();

    // Records lookTargetStartPos; with dontUpdateRigs the aiming rigs stay on.
    void Start() override;
    void Update() override;

private:
    void GoTo(const Vector3& destination);
    void Turn(float dt);
    void Roam(float dt);
    void Fight(float dt);
    void CycleMagazine(float dt);
    void Act(float dt, bool acting);
    void FirePellets(Transform& muzzle);
    // A new target: the reaction delay and a fresh aim error.
    void Engage();
    void Strafe(float dt);
    void TakeCover();
    // A shot left: counts it, flashes the muzzle and plays the shot sound.
    void Fired();
    // One acting frame for BotActivity.
    void TrackActivity(float dt);
    Vector3 lastRootPos_{0.0f};
    Quaternion lastRot_{1.0f, 0.0f, 0.0f, 0.0f};
    bool tracked_ = false;  // lastRootPos_ and lastRot_ hold the previous acting frame
    bool fired_ = false;    // a shot left this frame
    Routine BlindTimer();
    Ref<GameObject> marker_;  // the bot's own destination marker in train mode
    Ref<GameObject> engaged_;  // the target the reaction and aim error were drawn for
    float reactLeft_ = 0.0f;
    float aimOffset_ = 0.0f;  // degrees added to the muzzle's bearing
    float strafeTimer_ = 0.0f;
    float holdFire_ = 0.0f;
    float coverLeft_ = 0.0f;
    bool coverTaken_ = false;  // this life
};

}  // namespace hf
