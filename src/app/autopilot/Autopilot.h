#pragma once
// The demo autopilot: plays the local hero of a match like a person at a keyboard and mouse.
// It reads the scene (the player, the bots of the spawner, the navigation mesh, physics rays)
// but acts only through ScriptedInput: W/A/S/D to walk and strafe, mouse motion to look, the
// left button to fire, space to hop over whatever it is stuck on. It is no part of the game
// rules; the app adds it only for --autoplay.
//
// Each frame, before the input service applies scripted input (so what it queues counts in the
// same frame): pick the nearest live "Red" bot, preferring one in sight; out of sight, walk the
// navigation path toward it; in sight, turn onto the bot's centre with a limited turn speed and a
// small aim error, strafe a little and fire while the crosshair is on a live hostile bot (the
// hero's AutoShoot `shooting` flag while auto-shoot is switched on, else its own crosshair ray). In a
// fight it taps R once the ultimate is ready, and now and then E to throw the bag at a bot close
// enough. While the hero is dead, frozen or not yet in control it holds nothing and waits.
// In payload and the capture zone, with no bot in sight, it walks to the wagon or the zone and
// holds there. In the tutorial it walks to the marked point of the current objective first, and hunts the
// standing tutorial bots while no such point is left.
//
// The aim error, reaction delays and strafe timing come from a generator seeded once from the
// engine's Random, so a run with a given seed is reproducible. Main thread only.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "app/autopilot/AutopilotSkill.h"
#include "app/autopilot/LookSteering.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace hf {

class Enemy;
class Transform;
class EnemyManager;
class Player;
class Tutorial;
class TutorialBots;
class TutorialPoint;

class Autopilot : public EngineService {
public:
    // Share of sightings at which it throws the bag, and the farthest bot it throws at.
    static constexpr float kBagShare = 0.35f;
    static constexpr float kBagRange = 16.0f;
    // Bots farther than this are walked toward even when in sight.
    static constexpr float kEngageRange = 40.0f;
    // In a fight, closer than this it backs off, farther than kCloseInRange it walks on.
    static constexpr float kBackOffRange = 2.5f;
    static constexpr float kCloseInRange = 6.0f;
    // Path corners closer than this (horizontally) count as reached.
    static constexpr float kCornerReached = 0.8f;
    // Closer than this to the wagon or the zone's centre it stands and holds.
    static constexpr float kObjectiveReach = 2.5f;
    static constexpr float kReplanSeconds = 0.5f;
    // Walking for this long while covering less than kStuckDistance means stuck.
    static constexpr float kStuckSeconds = 0.6f;
    static constexpr float kStuckDistance = 0.5f;
    Autopilot() : Autopilot(AutopilotSkill::Average()) {}
    explicit Autopilot(const AutopilotSkill& skill) : skill_(skill) { steering_.maxTurnRate = skill.maxTurnRate; }
    const AutopilotSkill& skill() const { return skill_; }

    void BeginFrame() override;
    void OnSceneUnloading(Scene& scene) override;

    // Read-outs (tests, debugging): the bot being hunted, whether it is being fought right now,
    // and how many times the fire button went down.
    Enemy* target() const;
    bool engaging() const { return engaging_; }
    long long firePresses() const { return firePresses_; }

private:
    // What the hand does this frame.
    struct Intent {
        bool forward = false, back = false, left = false, right = false, jump = false, fire = false;
        bool ulti = false, bag = false;
        float yawGap = 0.0f, pitchGap = 0.0f;  // degrees; right and up positive
    };
    // Where the hero looks from, and where it faces.
    struct View {
        Vector3 eye{0.0f}, look{0.0f, 0.0f, 1.0f}, feet{0.0f}, facing{0.0f, 0.0f, 1.0f};
    };

    Player* FindPlayer(Scene& scene);
    bool InControl(const Player& player) const;
    void TakeControl(const Player& player);
    void Play(Scene& scene, const Player& player);
    View ReadView(const Player& player) const;
    void ChooseTarget(Scene& scene, const View& view);
    // The bots to hunt: the spawner's, or the tutorial's.
    const std::vector<Enemy*>* Candidates() const;
    // The wagon in payload, the zone in the capture zone mode, else null.
    const Transform* Objective() const;
    // The nearest point still to be walked to for the tutorial's current objective, or null.
    const TutorialPoint* CurrentPoint(const View& view) const;
    bool InSight(const View& view, const Enemy& bot) const;
    bool CrosshairOnHostile(const View& view) const;
    bool WantsFire(const Player& player, const View& view) const;

    Intent Engage(const Player& player, const View& view, const Enemy& bot);
    Intent Travel(const View& view, const Vector3& destination);
    void AimAt(Intent& intent, const View& view, const Vector3& point) const;
    void UnstickIfNeeded(Intent& intent, const View& view);
    void FollowPath(const View& view, const Vector3& destination, Vector3& corner);

    void Apply(const Player& player, const Intent& intent);
    void Hold(std::string_view action, bool down);
    void Hold(KeyCode key, bool down);
    // Presses `key` for one frame when wanted and not pressed the frame before.
    void Tap(KeyCode key, bool wanted, bool& held);
    bool WantsUlti(const Player& player) const;
    bool WantsBag(const Player& player, float distance);
    void PressFire(const Player& player, bool wanted);
    void ReleaseAll();
    void Forget();

    float Uniform(float lo, float hi);
    uint64_t NextBits();

    AutopilotSkill skill_;
    Ref<Player> player_;
    Ref<EnemyManager> spawner_;
    Ref<Tutorial> tutorial_;
    Ref<TutorialBots> tutorialBots_;
    std::vector<Ref<TutorialPoint>> points_;  // found with the player, kept while they hide
    Scene* scene_ = nullptr;
    Ref<GameObject> target_;  // the hunted bot's body (the object with its Enemy)

    LookSteering steering_;
    std::mt19937_64 rng_;
    bool seeded_ = false;

    std::vector<std::string_view> held_;  // actions, names from literals
    bool fireHeld_ = false;
    bool jumpHeld_ = false;
    bool ultiHeld_ = false;
    bool bagHeld_ = false;
    // Whether this sighting of the target is one to throw the bag at (rolled once a sighting).
    bool bagThisSighting_ = false;
    long long firePresses_ = 0;

    bool inControl_ = false;
    float resumeAt_ = 0.0f;
    bool engaging_ = false;
    float seenSince_ = -1.0f;  // game time the current target came into sight, or < 0
    float reaction_ = 0.25f;
    Vector3 aimError_{0.0f};
    float nextAimErrorAt_ = 0.0f;
    int strafe_ = 0;
    float nextStrafeAt_ = 0.0f;
    float nextTargetCheckAt_ = 0.0f;
    float nextSearchAt_ = 0.0f;

    std::vector<Vector3> path_;
    Vector3 pathGoal_{0.0f};
    float nextReplanAt_ = 0.0f;
    Vector3 stuckFrom_{0.0f};
    float stuckCheckAt_ = 0.0f;
    int sidestep_ = 0;
    float sidestepUntil_ = 0.0f;

    float lastMouseX_ = 0.0f;
    Vector3 lastFacing_{0.0f, 0.0f, 1.0f};
};

}  // namespace hf
