#pragma once
#include <vector>
// The local hero's root component: health and regeneration, the health labels and bars, hits
// from bot bullets, the death sequence of each mode (revive after 4.2 s, or an immediate loss in
// demolition), respawn at the start position, and the hand-off of shots to the bullet pool.
//
// The root stays where the match placed it (its start position is the spawn position); the
// `core` child carries the moving body. Statics are the shared match state of the one player of
// a match; Start resets the ones a new match must not inherit. Main thread only.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;
class Slider;
class CanvasGroup;
class CharacterController;
class WeaponController;
class BulletPool;
class PlayerInputHandler;
class GameController;
class UI;
class Enemy;
class DeadCam;
class PlayerCharacterController;
class Joystick;
// Optional companions; each is used only when set.
class ComboManager;
class Scoreboard;
class DamageIndicator;
class UltiManager;
class AutoShoot;
class Train;
class GrassGroup;
class DeathMatchController;

class Player : public Component {
public:
    // Revive delay of every mode but demolition, in seconds.
    static constexpr float kReviveDelay = 4.2f;
    // Field of view set at each spawn; the weapon manager eases it back to its default.
    static constexpr float kSpawnFov = 200.0f;
    // The death camera opens this far from the body.
    static inline const Vector3 kDeadCamOffset{0.0f, 10.0f, -2.0f};

    // Shared match state.
    static inline bool alive = false;
    static inline float damage_given = 0.0f;
    static inline bool damageHitEffect = false;
    static inline bool heal = false;
    static inline bool heal_sp = false;
    static inline bool healing = false;
    static inline bool freeze = false;
    static inline Ref<GameObject> globalCam;
    static inline Ref<Player> globalPlayerScript;

    float hp = 100.0f;
    float max_hp = 100.0f;
    float regenTime = 3.0f;   // seconds after the latest hit
    float regenRate = 10.0f;  // HP per second
    Ref<Text> hp_text;
    Ref<Text> maxHp_text;
    Ref<Slider> hpBar;
    Ref<Slider> hpBackBar;
    float barSmooth = 10.0f;     // per second
    float barBackSmooth = 2.0f;  // per second
    Vector3 spawnPos{0.0f};
    bool enableScoreboard = false;
    // Optional direct stick movement of the core in world axes (units per second at full tilt),
    // while alive and a finger is on the screen.
    bool enableJoystick = false;
    Ref<Joystick> joystick;
    float joystickMoveSpeed = 5.0f;
    Ref<GameObject> joystickObject;  // shown at spawn, hidden at death
    // Written by the bot spawner in deathmatch; the player's own respawn does not read them.
    std::vector<Ref<Transform>> spawnPoints;
    bool teamPlay = false;

    Ref<GameObject> core;
    Ref<GameObject> cam;
    Ref<GameObject> deadCam;
    Ref<GameObject> audio;
    Ref<GameObject> rotationObject;
    Ref<CanvasGroup> healCanvas;
    Ref<CharacterController> controller;
    PlayerInputHandler* playerInputHandler = nullptr;
    WeaponController* weaponController = nullptr;
    GameController* gameController = nullptr;
    UI* ui = nullptr;
    BulletPool* bulletPool = nullptr;
    DeadCam* deadCamScript = nullptr;
    ComboManager* comboManager = nullptr;
    PlayerCharacterController* coreController = nullptr;
    Scoreboard* scoreboard = nullptr;
    DamageIndicator* indicator = nullptr;
    UltiManager* ultiManager = nullptr;
    AutoShoot* autoShoot = nullptr;
    Train* train = nullptr;

    // Written by the bot bullet before it calls ShowHit and GetHit.
    std::string hittedBy;
    Ref<GameObject> killer;

    float startTime = 1.0f;  // seconds from scene start until control
    bool hiding = false;
    GrassGroup* hidingGrass = nullptr;
    float extraDamage = 0.0f;
    float leoExtraDamage = 10.0f;
    float plaguePoison = 5.0f;
    bool isPoisonous = false;
    int weaponIndex = 0;
    std::string name = "Player";

    void Start() override;
    void Update() override;

    // Nothing once a result is declared: no death, score or kill comes after it.
    void GetHit(float dmg);
    void ShowHit();
    // (yaw of core) - (yaw of rotationObject) in degrees, after ShowHit turned it to the killer.
    float HitIndicatorAngle() const;
    void Dead();
    void Revive();
    void Spawn();
    void StartPlayer();
    void Freeze();
    void UpdateHP();
    void KilledEnemy();
    void NewDeath();
    void SetDemolition(GameController* gameController_);
    void SetDeathmatch(DeathMatchController* controller_);
    void Hide(GrassGroup* grasses);
    void Unhide();
    void ResetGrasses();
    void UpdateWeapon(int i_);
    void Shoot(WeaponController* controller_, const Vector3& shotDirection, const Vector3& muzzlePos);
    void StartRegen();
    void StopRegen();
    void IncreaseHP(float rate);
    void IncreaseSP(float rate);
    void PlaguePoison();
    void ResetPoison();
    void AdjustCamera();
    // Event log: "kill" (the bot that shot the hero, its side, "bullet" or "pellet") and
    // "player_death" (whether the hero revives); "revive" and "spawn" (when it gets control)
    // come from Revive and StartPlayer.
    void LogDeath() const;
    // The body's own health died (below the kill height, or fall damage): the hero dies as
    // any death of its mode does, with no bot to credit.
    void BodyDied();

    // Runtime state, readable for the HUD and tests.
    bool regenerating() const { return regen_; }
    bool gameEnded() const { return gameEnded_; }
    bool demolition() const { return demolition_; }
    bool deathmatch() const { return deathmatch_; }
    float poison() const { return poison_; }
    float hpTargetValue() const { return hpTargetValue_; }

private:
    Routine StartTimer();
    Routine RegenTimer();
    Routine reviveTimer();
    void UpdateBars(float dt);
    void UpdateHealing(float dt);
    void MoveByJoystick(float dt);
    void SetActive(const Ref<GameObject>& obj, bool on);

    bool regen_ = false;
    bool updateSliders_ = false;
    bool demolition_ = false;
    bool deathmatch_ = false;
    bool gameEnded_ = false;
    float hpTargetValue_ = 1.0f;
    float poison_ = 0.0f;
    Ref<Enemy> killerEnemy_;
    DeathMatchController* dmController_ = nullptr;
    RoutineHandle regenRoutine_;
};

}  // namespace hf
