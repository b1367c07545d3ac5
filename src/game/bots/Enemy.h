#pragma once
// The actor half of a bot: name, team, health and health bar, death and return to play.
// Its BotBehaviour (same object, child of the bot's root) moves and fights; Enemy drives it.
//
// Life of a bot: loaded by the spawner (LoadEnemy, in the spawn frame, before Start) → in play
// after StartBot → dead after Eliminate → in play again after the mode's respawn delay (3 s in
// deathmatch, 5 s otherwise), or, in demolition, its root deactivated 5 s after death for good.
// A bot whose behaviour is frozen when its respawn delay ends stays dead.
//
// Health: 7.5 s after the last hit (GetHit) health regenerates at 7.5 per second; below 25
// (an absolute amount) the bot is in low health. Timers are routines owned by this component.
//
// Damage intake (hit volume = the BoxCollider on this object; it must be a trigger without a
// Damageable, so player bullets fly into it instead of stopping at its surface):
//   contact entry  "Bullet" hurts "Red" and free-for-all bots, credited to the player
//                  (killerIndex 0); "BulletBlue" and "BulletGrey" hurt "Red" and free-for-all
//                  bots (killerIndex 2; a free-for-all bot ignores its own bullets);
//                  "BulletRed" hurts "Blue" bots (killerIndex 1). Bot bullets deal 1.5 times
//                  their damage and are stopped by the bot they hurt.
//   contact stay   poison clouds ("PoisonBlue", "PoisonRed") tick at most every 0.5 s.
//   poison pool    poisonous player bullets fill a pool that ticks 10 every 2 s.
// Bullet hits scale with the height of contact (above `head_area`: headshotMultiplier, below
// `body_area`: footshotMultiplier). Damage is subtracted as its integer part; the bot dies when
// health falls below kDeathHp. A dead bot takes no damage and is never eliminated twice; once a
// result is declared no bot takes damage or falls (bullets still in flight, poison clouds and
// pools hurt nobody), so no kill counts after the result.
//
// Event log: "spawn" when the bot enters play (name, side, hero), "respawn" when it returns,
// and "kill" when it dies: killer and victim as the scoreboard names them, their sides, the
// weapon (the player's gun, "bullet" or "pellet" of a bot, "poison" or "poison cloud") and the
// part hit ("head", "body" or "foot"; none for poison).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BotBehaviour;
class BotDatabase;
class BotSkills;
class Assistor;
class HealthBarColor;
class EnemyManager;
class DeathMatchController;
class Player;
class BoxCollider;
class WorldLabel;
class ParticleSystem;
class Train;
class Scoreboard;
class DamageEffectManager;
class Tutorial;
class TutorialBot;
class Collider;
class Bullet;
class BotBullet;
class PoisonProp;

class Enemy : public Component {
public:
    static constexpr float kLowHp = 25.0f;
    static constexpr float kRegenDelay = 7.5f;   // seconds after the last hit
    static constexpr float kRegenRate = 7.5f;    // health per second
    static constexpr float kHealRate = 15.0f;    // health per second in a healing zone
    static constexpr float kLabelRate = 7.5f;    // easing rate of the health label
    static constexpr float kBotMultiplier = 1.5f;
    static constexpr float kDeathmatchRespawn = 3.0f;
    static constexpr float kRespawn = 5.0f;
    static constexpr float kDemolitionRemoval = 5.0f;
    static constexpr float kTutorialRemoval = 5.0f;  // a tutorial bot's body stays this long
    static constexpr float kTutorialHp = 100.0f;
    static constexpr size_t kNameLength = 8;
    static constexpr float kDeathHp = 2.0f;              // dies below this
    static constexpr float kPoisonVolumeInterval = 0.5f;  // seconds between cloud ticks
    static constexpr float kPoisonBulletInterval = 2.0f;  // seconds between pool ticks
    static constexpr float kPoisonBulletFactor = 3.0f;    // pool gain per poisonous damage
    static constexpr int kPoisonBurstHits = 3;            // every third poisonous hit bursts
    static constexpr float kPoisonBurst = 20.0f;
    static constexpr float kPoisonTick = 10.0f;
    static constexpr int kBloodPitchRange = 50;  // degrees either way
    // The petrifying strike reaches "Red" bots closer than this to the player, for this much.
    static constexpr float kMedusaRange = 50.0f;
    static constexpr float kMedusaDamage = 20.0f;

    int botIndex = 0;                  // the template's hero
    BoxCollider* boxCollider = nullptr;  // looked up at creation; on while alive
    BotSkills* botSkills = nullptr;
    BotBehaviour* bot = nullptr;
    Assistor* assistor = nullptr;
    HealthBarColor* healthBarColor = nullptr;
    Tutorial* tutorial = nullptr;  // tutorial bots only
    TutorialBot* tut_bot = nullptr;

    // Written by the spawner.
    Train* trainManager = nullptr;
    Scoreboard* scoreboard = nullptr;
    EnemyManager* enemyManager = nullptr;
    DamageEffectManager* damageEffectManager = nullptr;
    DeathMatchController* dmController = nullptr;
    Player* player = nullptr;
    Ref<GameObject> playerObject;
    BotDatabase* database = nullptr;

    bool red_team = false;
    bool blue_team = false;
    bool grey = false;  // a free-for-all bot
    bool tutorial_mode = false;
    // The death camera follows this bot (it killed the player).
    bool following = false;
    bool alive = false;
    bool heal = false;  // stands in a healing zone of its team
    bool tdm = false;
    bool train = false;
    bool demolition = false;
    bool deathmatch = false;
    bool bloodEnabled = false;
    Vector3 spawnPos{0.0f};
    std::string id;  // display name
    // Who dealt the last damage: 0 the player, 1 a "Red" source, 2 a "Blue" or free-for-all one.
    int killerIndex = 0;
    float headshotMultiplier = 2.0f;
    float footshotMultiplier = 0.75f;
    float maxHp = 100.0f;
    float hp = 100.0f;
    float hpa = 100.0f;  // denominator of the bar
    float botMultiplier = kBotMultiplier;
    bool regen = false;
    float damage = 0.0f;
    std::string lastAttacker;
    Ref<GameObject> hpbar;      // its x scale shows hp / hpa
    Ref<GameObject> healthBar;  // the whole bar group, hidden while dead
    Ref<GameObject> head_area;
    Ref<GameObject> body_area;
    WorldLabel* hpText = nullptr;
    float hpDisplay = 100.0f;
    Ref<GameObject> blood;
    ParticleSystem* bloodEffect = nullptr;
    WorldLabel* nameText = nullptr;      // the name label of "Blue" bots
    WorldLabel* red_nameText = nullptr;  // the name label of "Red" and free-for-all bots
    bool hp_updated = false;
    bool enablePoisonDamage = false;
    bool poisonTimerStarted = false;
    int poisonCount = 0;
    float poisonDamage = 0.0f;

    // Side flags, the object's tag ("Red" for red and free-for-all bots, "Blue", else "?") and
    // the bar colour of team mates.
    void UpdateTeam(bool red_, bool blue_, bool grey_);
    // "Red", "Blue", "Grey" (free-for-all) or "?" (no side), as the event log names sides.
    const char* sideName() const;
    // Applies the stat record scaled by the difficulty factors, names the bot, records spawnPos.
    void LoadEnemy(float spread_, float damage_, float delay_);
    void CreateId();
    // The name itself below 9 characters, otherwise its first 8.
    static std::string LimitName(const std::string& input);
    void LoadSettings();
    void StartBot();
    void UpdateHP();
    // Every hit: stops regeneration and restarts the delay before it.
    void GetHit();
    void StartRegen();
    void StopRegen();
    void Eliminate();
    // Mode scoring of a death.
    void DieEffector();
    void UpdateScoreboard();
    void Respawn();
    void Freeze();
    void FinalDestroy();

    // Tutorial hooks. A tutorial bot is a standing "Red" target with 100 health: its behaviour
    // stays inactive (it never turns, walks or fires) and its kills are credited through the
    // tutorial's HUD, without the combo counter. It dies once: TutorialEliminate takes it out
    // of play like any death (alive false, hit volume off), so later hits find nothing to
    // hurt and credit nothing.
    void LoadTutorialBot();
    // The death of a tutorial bot: no scoreboard entry; its root is deactivated 5 s later and
    // the tutorial counts the elimination.
    void TutorialEliminate();
    // Back in play at spawnPos with full health, grown from zero size by its TutorialBot.
    void RespawnTutorial();

    // Damage intake. Every operation below deals nothing to a bot that is not alive.
    // Adds damage x 3 to the poison pool; every third call also deals 20 at once. The pool
    // ticks 2 s after the latest call.
    void PoisonBulletSkill(float damage);
    // One pool tick: 10 off the pool (the chain ends once it is below 2), then 10 damage.
    void GivePoisonBulletDamage();
    // Damage the player deals outside a bullet contact (poison pool ticks and bursts).
    void GetDamageFromPlayer(float damage);
    // Generic integer damage, credited to the player when isPlayer.
    void GetDamage(int damage, bool isPlayer);
    // The player's kill credit.
    void DrawUI();
    // A floating damage number of the player's hit.
    void ShowEffect(int value);
    // The petrifying strike: a living "Red" bot (never a free-for-all one) closer than
    // kMedusaRange to the player takes kMedusaDamage, credited to the player, and is blinded.
    void CheckMedusaUlti();
    void MedusaUlti();
    // Turns `blood` to (random pitch in [-50, 50), yaw, 0), moves it to pos and plays bloodEffect.
    void BloodEffect(const Vector3& pos, float angle);
    // Re-arms poison-cloud damage 0.5 s after a stay started the timer.
    void PoisonDamage();
    // Empties the poison-bullet pool.
    void StopPoison();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    Routine RegenDelay();
    Routine DeathTimer(float seconds, bool removeForGood);
    void ShowHealthBar(bool show);
    void LogKill();
    // The weapon and part of the hit being dealt, for the kill it may cause.
    void NoteHit(std::string_view weapon, const char* part);
    void SetHitVolume(bool on);
    void ShowHpLabel(float value);
    // Alive while the match runs: after the declared result no damage reaches a bot.
    bool Hurtable() const;

    void HitByPlayerBullet(const Bullet& bullet, float y);
    // The player's damage eliminated the bot: credit, elimination, the number marked a kill.
    void KilledByPlayer();
    // One bot-bullet path: credit, stop, turn on the shooter, 1.5 x damage.
    void HitByBotBullet(BotBullet& bullet, float y, int killer);
    void PoisonCloudTick(const PoisonProp& prop, bool blueCloud);
    // The damage scaled by the height of contact.
    float HeightScaled(float damage, float y) const;
    bool HurtByBlueSide() const { return red_team || grey; }
    // "head", "body" or "foot" for a contact at height y.
    const char* HitPart(float y) const;
    void TurnOnPlayer();
    Routine PoisonVolumeTimer();
    Routine PoisonBulletTimer();

    RoutineHandle regenTimer_;
    RoutineHandle deathTimer_;
    RoutineHandle poisonVolumeTimer_;
    RoutineHandle poisonBulletTimer_;
    std::string hitWeapon_;
    const char* hitPart_ = nullptr;
    bool killLogged_ = false;  // this death's "kill" is in the log already
};

}  // namespace hf
