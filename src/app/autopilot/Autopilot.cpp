/*
 * Plays the local hero by reading the scene and sending scripted keys and mouse motion. BeginFrame
 * finds the player and checks that it can be steered; Play then picks one course: the current
 * tutorial point, a fight with a bot in sight, the match objective, or a hunt. The course is
 * written into an Intent, which Apply turns into presses and a mouse move. The move is remembered,
 * so the next frame can compare it with the turn it caused. Flags record what is held down, and
 * ReleaseAll lets go of it when control is lost or the scene changes.
 */
#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/bots/Assistor.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/match/Tags.h"
#include "game/match/Train.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/skills/BagThrower.h"
#include "game/skills/UltiManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialBots.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hf {
namespace {

// Degrees of yaw off the next corner beyond which it turns before walking on.
constexpr float kWalkCone = 50.0f;
// Seconds between looks for a better target, and how much nearer a new one must be.
constexpr float kSwitchFactor = 0.7f;
// Seconds between scene searches while no player is found; searching the whole scene each frame
// would be wasteful.
constexpr float kSearchSeconds = 1.0f;
// Share of fight moments spent sidestepping rather than standing still.
constexpr float kStrafeShare = 0.3f;

// Degrees from the +z axis towards +x: (0, 0, 1) gives 0, (1, 0, 1) gives 45 and (1, 0, 0) gives
// 90. Height plays no part.
float Yaw(const Vector3& v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

// Degrees above the horizon, negative below: (0, 1, 1) gives 45. The clamp keeps a rounding error
// from pushing asin out of its domain, and a vector of almost no length counts as level.
float Elevation(const Vector3& v) {
    const float length = Vec3::Magnitude(v);
    return length > 1e-6f ? std::asin(Mathf::Clamp(v.y / length, -1.0f, 1.0f)) * Mathf::Rad2Deg : 0.0f;
}

// Height is left out, so a target on a floor above or a path corner on a slope is judged by its
// ground distance.
float FlatDistance(const Vector3& a, const Vector3& b) { return Vec3::Magnitude(Vector3(b.x - a.x, 0.0f, b.z - a.z)); }

bool IsHostile(const Enemy& bot) {
    return bot.alive && bot.gameObject().activeInHierarchy() && bot.gameObject().CompareTag(tags::Red);
}

Vector3 Centre(const Enemy& bot) {
    return bot.boxCollider ? bot.transform().TransformPoint(bot.boxCollider->center()) : bot.transform().position();
}

// Things a ray passes on its way, as far as a person aiming is concerned: flying bullets,
// grass, and trigger volumes other than a bot's hit volume or aim-assist capsule.
bool SeeThrough(const RaycastHit& hit) {
    const GameObject& go = *hit.gameObject;
    for (const char* tag : {tags::Bullet, tags::BulletRed, tags::BulletBlue, tags::BulletGrey, tags::Grass}) {
        if (go.CompareTag(tag)) return true;
    }
    // A hit without a collider, or with a solid one, blocks the view. A trigger blocks it when it
    // carries an Enemy or the Assistor tag.
    if (!hit.collider || !hit.collider->isTrigger()) return false;
    return !go.GetComponent<Enemy>() && !go.CompareTag(tags::Assistor);
}

// The first hit that is not the hero itself and not see-through, or null.
const RaycastHit* FirstSolid(const std::vector<RaycastHit>& hits, const Transform& self) {
    // Takes the first match in list order, so the hits must run from nearest to farthest.
    for (const RaycastHit& hit : hits) {
        if (!hit.gameObject || hit.gameObject->transform().IsChildOf(self)) continue;
        if (SeeThrough(hit)) continue;
        return &hit;
    }
    return nullptr;
}

// Sight rays leave out the Assistor layer, so a capsule on it can neither make a hidden bot
// visible nor cover another one. The crosshair ray keeps that layer, because auto-shoot counts the
// capsule as a hit.
LayerMaskBits SightLayers() {
    return kDefaultRaycastLayers & ~LayerMask::Bit(LayerMask::NameToLayer(tags::Assistor));
}

// The live bot a crosshair hit belongs to, the way auto-shoot reads it: a "Red" hit volume or
// the "Assistor" capsule of a bot.
const Enemy* BotUnderHit(const RaycastHit& hit) {
    const GameObject& go = *hit.gameObject;
    if (go.CompareTag(tags::Red)) {
        if (const Enemy* e = go.GetComponent<Enemy>()) return e;
        // The tagged object may be a part of the bot, with the Enemy further up.
        return go.GetComponentInParent<Enemy>();
    }
    if (go.CompareTag(tags::Assistor)) {
        const Assistor* a = go.GetComponent<Assistor>();
        return a ? a->enemy : nullptr;
    }
    return nullptr;
}

}  // namespace

// Looks the component up on each call; null when there is no target object or it has no Enemy.
Enemy* Autopilot::target() const { return target_ ? target_->GetComponent<Enemy>() : nullptr; }

void Autopilot::OnSceneUnloading(Scene&) {
    ReleaseAll();
    Forget();
}

// Drops what belongs to one scene. It doesn't touch the held keys, so callers run ReleaseAll as
// well, and the look gain learned so far carries over. Clearing inControl_ sends the next
// controlled frame through TakeControl again.
void Autopilot::Forget() {
    player_ = nullptr;
    spawner_ = nullptr;
    tutorial_ = nullptr;
    tutorialBots_ = nullptr;
    points_.clear();
    target_ = nullptr;
    scene_ = nullptr;
    inControl_ = false;
    engaging_ = false;
    path_.clear();
}

// Takes its seed from the game's Random on first use and then draws from its own generator, so
// later autopilot draws don't shift the game's own sequence.
uint64_t Autopilot::NextBits() {
    if (!seeded_) {
        rng_.seed((static_cast<uint64_t>(Random::NextUInt()) << 32) | Random::NextUInt());
        seeded_ = true;
    }
    return rng_();
}

// The top 53 bits, as many as a double holds exactly, are divided by 2^53 to give a fraction from
// 0 up to but not including 1. With lo 0.3 and hi 0.8, a fraction of 0.5 gives 0.55.
float Autopilot::Uniform(float lo, float hi) {
    const double unit = static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
    return lo + static_cast<float>(unit) * (hi - lo);
}

Player* Autopilot::FindPlayer(Scene& scene) {
    if (&scene != scene_) {
        ReleaseAll();
        Forget();
        scene_ = &scene;
        // Zero lets the search below run at once in a new scene instead of waiting out the old
        // scene's interval.
        nextSearchAt_ = 0.0f;
    }
    // The spawner, tutorial and points are looked up together with the player, so they are
    // refreshed only when the player has to be found again.
    if (!player_ && Time::time() >= nextSearchAt_) {
        nextSearchAt_ = Time::time() + kSearchSeconds;
        player_ = scene.FindObjectOfType<Player>();
        spawner_ = scene.FindObjectOfType<EnemyManager>();
        tutorial_ = scene.FindObjectOfType<Tutorial>();
        tutorialBots_ = scene.FindObjectOfType<TutorialBots>();
        points_.clear();
        for (TutorialPoint* point : scene.FindObjectsOfType<TutorialPoint>(true)) points_.emplace_back(point);
    }
    return player_.Get();
}

bool Autopilot::InControl(const Player& player) const {
    // Once a result is declared there is nothing left to play for.
    if (UI::win || UI::lose) return false;
    if (!Player::alive || Player::freeze || player.gameEnded()) return false;
    const auto* input = player.playerInputHandler;
    const auto* body = player.coreController;
    // Besides telling whether input would have an effect, these checks cover the pointers that
    // ReadView and TakeControl use without testing them.
    return player.core && input && input->isActiveAndEnabled() && body && body->isActiveAndEnabled() &&
           Input::cursorLocked();
}

// Facing is the body's direction and steers walking; look is the camera's and steers aiming.
// Without a camera the body serves for both.
Autopilot::View Autopilot::ReadView(const Player& player) const {
    View v;
    const Transform& core = player.core->transform();
    v.feet = core.position();
    v.facing = core.forward();
    const Transform& eye = player.cam ? player.cam->transform() : core;
    v.eye = eye.position();
    v.look = eye.forward();
    return v;
}

void Autopilot::BeginFrame() {
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->activeScene() : nullptr;
    Player* player = scene ? FindPlayer(*scene) : nullptr;
    if (!player || !InControl(*player)) {
        // Keys are let go on the frame control is lost, or the hero would walk or shoot on by
        // itself once control returns.
        if (inControl_) ReleaseAll();
        inControl_ = false;
        return;
    }
    if (!inControl_) TakeControl(*player);
    if (Time::time() < resumeAt_) return;
    Play(*scene, *player);
}

// A person needs a moment after a respawn (or the start) before playing on.
void Autopilot::TakeControl(const Player& player) {
    inControl_ = true;
    resumeAt_ = Time::time() + Uniform(0.3f, 0.8f);
    lastMouseX_ = 0.0f;
    lastFacing_ = ReadView(player).facing;
    // First guess of the look gain: 0.1 "Mouse X" per pixel, times the handler's 0.01 mouse
    // scale and the sensitivity, times the controller's rotation speed. Observe corrects it.
    const float guess =
        0.001f * player.playerInputHandler->lookSensitivity * player.coreController->mouseRotationSpeed;
    // A gain equal to a fresh LookSteering's means nothing has been learned yet, so a respawn
    // keeps a corrected gain. A sensitivity of 1 and a rotation speed of 200 would give 0.2
    // degrees a pixel.
    if (guess > 0.0f && steering_.degreesPerPixel() == LookSteering().degreesPerPixel()) {
        steering_ = LookSteering(guess);
        // The line above replaced the whole object, so the skill's turn limit has to be set again.
        steering_.maxTurnRate = skill_.maxTurnRate;
    }
}

void Autopilot::Play(Scene& scene, const Player& player) {
    const float now = Time::time();
    const View view = ReadView(player);
    // Pairs last frame's mouse move with the turn seen since, so it must come before lastFacing_
    // is updated and before Apply overwrites lastMouseX_. DeltaAngle takes the short way round:
    // from 170 to -170 is 20 degrees.
    steering_.Observe(lastMouseX_, Mathf::DeltaAngle(Yaw(lastFacing_), Yaw(view.facing)));
    lastFacing_ = view.facing;

    Intent intent;
    // A tutorial point comes before any fight. Dropping the target and the sighting makes the next
    // fight start with a new reaction delay.
    if (const TutorialPoint* point = CurrentPoint(view)) {
        target_ = nullptr;
        engaging_ = false;
        seenSince_ = -1.0f;
        intent = Travel(view, point->transform().position());
        intent.fire = WantsFire(player, view);
        Apply(player, intent);
        return;
    }
    ChooseTarget(scene, view);
    const Enemy* bot = target();
    engaging_ = bot && FlatDistance(view.feet, bot->transform().position()) <= kEngageRange && InSight(view, *bot);
    if (engaging_) {
        // A negative seenSince_ means no bot was being fought. The reaction delay and the chance
        // of a bag throw are drawn once here and hold for the whole sighting.
        if (seenSince_ < 0.0f) {
            seenSince_ = now;
            reaction_ = Uniform(skill_.reactionMin, skill_.reactionMax);
            bagThisSighting_ = Uniform(0.0f, 1.0f) < kBagShare;
        }
        intent = Engage(player, view, *bot);
    } else {
        seenSince_ = -1.0f;
        // With no one to fight it plays the objective: it walks to the wagon or the zone and
        // waits there; without one it goes hunting.
        const Transform* goal = Objective();
        if (goal) {
            // Within reach the Intent stays as it was built, with no travel set, so the hero waits
            // there but may still fire.
            if (FlatDistance(view.feet, goal->position()) > kObjectiveReach) intent = Travel(view, goal->position());
        } else if (bot) {
            intent = Travel(view, bot->transform().root().position());
        }
        intent.fire = WantsFire(player, view);
    }
    Apply(player, intent);
}

void Autopilot::ChooseTarget(Scene&, const View& view) {
    Enemy* current = target();
    const bool keep = current && IsHostile(*current);
    // A hostile target is kept until the next check is due; a dead or missing one is replaced
    // without waiting.
    if (keep && Time::time() < nextTargetCheckAt_) return;
    nextTargetCheckAt_ = Time::time() + skill_.reacquire;
    const std::vector<Enemy*>* candidates = Candidates();
    if (!candidates) {
        target_ = nullptr;
        return;
    }
    Enemy* best = nullptr;
    float bestScore = 0.0f;
    for (Enemy* e : *candidates) {
        if (!e || !IsHostile(*e)) continue;
        // A bot in sight counts as half as far: it can be fought now.
        float score = Vec3::Distance(view.feet, e->transform().position());
        if (InSight(view, *e)) score *= 0.5f;
        // Favours the current target so it doesn't flip between two bots at like distances. Both
        // hidden, the current one at 12 scores 8.4 and beats another at 9; a visible newcomer at
        // 16 scores 8 and wins.
        if (e == current) score *= kSwitchFactor;
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    // The old path and reaction time belonged to another bot, so both start afresh.
    if (best != current) {
        path_.clear();
        nextReplanAt_ = 0.0f;
        seenSince_ = -1.0f;
    }
    target_ = best ? &best->gameObject() : nullptr;
}

// The wagon goes first when the spawner has both a train and its manager; otherwise it is the
// zone, which may be null and then leaves hunting.
const Transform* Autopilot::Objective() const {
    if (!spawner_) return nullptr;
    if (spawner_->train && spawner_->trainManager) return spawner_->trainManager->trainTransform;
    return spawner_->zone;
}

// Points at the list inside the spawner or tutorial component; null when the scene has neither,
// which clears the target.
const std::vector<Enemy*>* Autopilot::Candidates() const {
    if (spawner_) return &spawner_->enemies;
    if (tutorialBots_) return &tutorialBots_->enemies;
    return nullptr;
}

const TutorialPoint* Autopilot::CurrentPoint(const View& view) const {
    if (!tutorial_ || tutorial_->completed()) return nullptr;
    const TutorialPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<TutorialPoint>& ref : points_) {
        const TutorialPoint* point = ref.Get();
        // Activity is tested on each call, since a point may be switched on or off after the list
        // was gathered.
        if (!point || point->index != tutorial_->index || !point->gameObject().activeInHierarchy()) continue;
        const float distance = FlatDistance(view.feet, point->transform().position());
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

bool Autopilot::InSight(const View& view, const Enemy& bot) const {
    const Vector3 toBot = Centre(bot) - view.eye;
    const float distance = Vec3::Magnitude(toBot);
    // At almost no distance there is no direction to cast a ray in, so the bot counts as seen.
    if (distance < 1e-4f) return true;
    const auto hits = Physics::RaycastAll(view.eye, toBot, distance + 1.0f, SightLayers(),
                                          QueryTriggerInteraction::Collide);
    const RaycastHit* first = FirstSolid(hits, player_->transform());
    // The bot is in sight when the first solid thing belongs to its root, whichever part of it was
    // hit.
    return first && first->gameObject->transform().IsChildOf(bot.transform().root());
}

bool Autopilot::CrosshairOnHostile(const View& view) const {
    const auto hits =
        Physics::RaycastAll(view.eye, view.look, kInfiniteDistance, kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
    const RaycastHit* first = FirstSolid(hits, player_->transform());
    if (!first) return false;
    const Enemy* bot = BotUnderHit(*first);
    return bot && IsHostile(*bot);
}

// With auto-shoot switched on, its trigger says when a hostile bot is under the crosshair (on a
// desktop the gun still reads the mouse, so pressing the button is how that trigger fires);
// with it off, the autopilot's own crosshair ray decides.
bool Autopilot::WantsFire(const Player& player, const View& view) const {
    if (player.autoShoot && player.autoShoot->enabled) return player.autoShoot->shooting;
    return CrosshairOnHostile(view);
}

Autopilot::Intent Autopilot::Engage(const Player& player, const View& view, const Enemy& bot) {
    const float now = Time::time();
    if (now >= nextAimErrorAt_) {
        const float e = skill_.aimError;
        // The error shifts the aimed point, not the angle, so it matters less with distance: half
        // a unit sideways is about 5.7 degrees at 5 units and 1.4 at 20.
        aimError_ = Vector3(Uniform(-e, e), Uniform(-e, e), Uniform(-e, e));
        nextAimErrorAt_ = now + Uniform(skill_.aimHoldMin, skill_.aimHoldMax);
    }
    if (now >= nextStrafeAt_) {
        // Mostly it stands and shoots; now and then it sidesteps.
        const float roll = Uniform(0.0f, 1.0f);
        // With a share of 0.3, a roll below 0.15 steps left, one from there to 0.3 steps right,
        // and the rest stand still.
        strafe_ = roll < kStrafeShare * 0.5f ? -1 : (roll < kStrafeShare ? 1 : 0);
        nextStrafeAt_ = now + Uniform(0.5f, 1.4f);
    }
    Intent intent;
    AimAt(intent, view, Centre(bot) + aimError_);
    const float distance = FlatDistance(view.feet, bot.transform().position());
    intent.forward = distance > kCloseInRange;
    intent.back = distance < kBackOffRange;
    intent.left = strafe_ < 0;
    intent.right = strafe_ > 0;
    // Comes after the strafe keys are set, because a sidestep in progress overrides them.
    UnstickIfNeeded(intent, view);
    intent.fire = now - seenSince_ >= reaction_ && WantsFire(player, view);
    const bool settled = now - seenSince_ >= reaction_;
    intent.ulti = settled && WantsUlti(player);
    // An ulti rules out a bag in the same frame. WantsBag is asked last because a yes uses up the
    // sighting's throw.
    intent.bag = settled && !intent.ulti && WantsBag(player, distance);
    return intent;
}

Autopilot::Intent Autopilot::Travel(const View& view, const Vector3& destination) {
    Intent intent;
    // The destination stands in as the corner when no path is found, so the hero heads straight
    // for it.
    Vector3 corner = destination;
    FollowPath(view, destination, corner);
    intent.yawGap = Mathf::DeltaAngle(Yaw(view.facing), Yaw(corner - view.feet));
    // Brings the view back to level while walking, whatever the last fight left it at.
    intent.pitchGap = -Elevation(view.look);
    // A corner 70 degrees off makes the hero turn on the spot; at 30 degrees it walks while
    // turning.
    intent.forward = std::fabs(intent.yawGap) < kWalkCone;
    UnstickIfNeeded(intent, view);
    return intent;
}

void Autopilot::AimAt(Intent& intent, const View& view, const Vector3& point) const {
    const Vector3 to = point - view.eye;
    intent.yawGap = Mathf::DeltaAngle(Yaw(view.look), Yaw(to));
    intent.pitchGap = Elevation(to) - Elevation(view.look);
}

void Autopilot::FollowPath(const View& view, const Vector3& destination, Vector3& corner) {
    const float now = Time::time();
    // Plans again when the path is used up, the interval is over or the destination has moved more
    // than 2 units from the planned one.
    if (path_.empty() || now >= nextReplanAt_ || FlatDistance(pathGoal_, destination) > 2.0f) {
        nextReplanAt_ = now + kReplanSeconds;
        pathGoal_ = destination;
        path_.clear();
        if (NavMesh::CalculatePath(view.feet, destination, path_) == NavMeshPathStatus::PathInvalid) path_.clear();
    }
    while (!path_.empty() && FlatDistance(view.feet, path_.front()) < kCornerReached) path_.erase(path_.begin());
    // An empty path leaves the caller's corner as it was.
    if (!path_.empty()) corner = path_.front();
}

// Compares the position now with the one kStuckSeconds ago while forward is wanted. Too little
// ground covered brings a jump, a sidestep to a random side and a new path.
void Autopilot::UnstickIfNeeded(Intent& intent, const View& view) {
    const float now = Time::time();
    // Runs before the stuck test, so a sidestep decided below shows in the keys from the next
    // frame.
    if (now < sidestepUntil_) {
        intent.left = sidestep_ < 0;
        intent.right = sidestep_ > 0;
    }
    // Standing on purpose isn't being stuck, so the measuring starts over from here.
    if (!intent.forward) {
        stuckFrom_ = view.feet;
        stuckCheckAt_ = now + kStuckSeconds;
        return;
    }
    if (now < stuckCheckAt_) return;
    if (FlatDistance(view.feet, stuckFrom_) < kStuckDistance) {
        intent.jump = true;
        sidestep_ = Uniform(0.0f, 1.0f) < 0.5f ? -1 : 1;
        sidestepUntil_ = now + Uniform(0.4f, 0.9f);
        nextReplanAt_ = 0.0f;
    }
    stuckFrom_ = view.feet;
    stuckCheckAt_ = now + kStuckSeconds;
}

void Autopilot::Apply(const Player& player, const Intent& intent) {
    // Opposite directions cancel out: with both wanted, neither key is held.
    Hold("Forward", intent.forward && !intent.back);
    Hold("Back", intent.back && !intent.forward);
    Hold("Left", intent.left && !intent.right);
    Hold("Right", intent.right && !intent.left);
    // A jump is pressed for one frame and let go on the next, so a later jump is a new press.
    if (jumpHeld_) {
        ScriptedInput::ReleaseAction("Jump");
        jumpHeld_ = false;
    } else if (intent.jump) {
        ScriptedInput::PressAction("Jump");
        jumpHeld_ = true;
    }
    const Vector2 mouse = steering_.MouseDelta(intent.yawGap, intent.pitchGap, Time::deltaTime());
    if (mouse.x != 0.0f || mouse.y != 0.0f) ScriptedInput::MoveMouse(mouse);
    // Stored even when it is zero, so the next Observe doesn't credit a turn to an older move.
    lastMouseX_ = mouse.x;
    PressFire(player, intent.fire);
    Tap(KeyCode::R, intent.ulti, ultiHeld_);
    Tap(KeyCode::E, intent.bag, bagHeld_);
}

// Presses for one frame and releases on the next, even if the key is still wanted; a wish that
// lasts gives a press every other frame.
void Autopilot::Tap(KeyCode key, bool wanted, bool& held) {
    if (held) {
        ScriptedInput::Release(key);
        held = false;
    } else if (wanted) {
        ScriptedInput::Press(key);
        held = true;
    }
}

bool Autopilot::WantsUlti(const Player& player) const {
    return skill_.usesUlti && player.ultiManager && player.ultiManager->ready;
}

// Not a plain question: a yes marks this sighting's throw as spent, so it must be asked only when
// the answer will be acted on.
bool Autopilot::WantsBag(const Player& player, float distance) {
    if (!skill_.usesBag || !bagThisSighting_ || distance > kBagRange || !player.cam) return false;
    const BagThrower* bag = player.cam->GetComponentInChildren<BagThrower>();
    if (!bag || !bag->ready()) return false;
    bagThisSighting_ = false;  // one throw a sighting
    return true;
}

// Sends a press or release only on a change. held_ keeps views, not copies, so the action names
// must outlive it, as the string literals passed by Apply do.
void Autopilot::Hold(std::string_view action, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), action);
    const bool isHeld = it != held_.end();
    if (down == isHeld) return;
    if (down) {
        ScriptedInput::PressAction(action);
        held_.push_back(action);
    } else {
        ScriptedInput::ReleaseAction(action);
        held_.erase(it);
    }
}

// An automatic gun fires while the button is held; a manual one needs a click per shot; a
// charge gun fires when the button is let go, so it is held until the charge is full.
void Autopilot::PressFire(const Player& player, bool wanted) {
    const auto* manager = player.core ? player.core->GetComponent<PlayerWeaponsManager>() : nullptr;
    const WeaponController* gun = manager ? manager->GetActiveWeapon() : nullptr;
    bool down = wanted;
    // While fire stays wanted, this flips the button each frame: down, up, down, which makes one
    // click every two frames.
    if (wanted && gun && gun->shootType == WeaponShootType::Manual) down = !fireHeld_;
    // Held while currentCharge is below 1, let go on the frame it is seen full, then pressed again
    // for the next shot. Losing the target releases it early.
    if (wanted && gun && gun->shootType == WeaponShootType::Charge) down = !(fireHeld_ && gun->currentCharge >= 1.0f);
    if (down == fireHeld_) return;
    if (down) {
        ScriptedInput::PressAction("Fire");
        ++firePresses_;
    } else {
        ScriptedInput::ReleaseAction("Fire");
    }
    fireHeld_ = down;
}

// Lets go of what the flags say the autopilot pressed, then clears them, so a second call sends
// nothing.
void Autopilot::ReleaseAll() {
    for (std::string_view action : held_) ScriptedInput::ReleaseAction(action);
    held_.clear();
    if (jumpHeld_) ScriptedInput::ReleaseAction("Jump");
    jumpHeld_ = false;
    if (fireHeld_) ScriptedInput::ReleaseAction("Fire");
    fireHeld_ = false;
    if (ultiHeld_) ScriptedInput::Release(KeyCode::R);
    ultiHeld_ = false;
    if (bagHeld_) ScriptedInput::Release(KeyCode::E);
    bagHeld_ = false;
}

}  // namespace hf
