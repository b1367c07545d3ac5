/*
 * Runs one bot's life: loading its stats, spawning, taking damage, dying, respawning, and telling
 * the score, HUD and match log about it. LoadEnemy prepares the bot and StartBot puts it into
 * play; after that damage arrives through trigger contacts, poison timers and direct calls. The
 * attacker is remembered in killerIndex, lastAttacker and the hit note, which Eliminate and its
 * helpers read, so these must be right before a kill is processed. Eliminate starts a timer that
 * ends in Respawn or hides the bot for good. Tutorial bots use their own load, death and respawn
 * methods.
 */
#include "game/audio/GameSounds.h"
#include "game/bots/Enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/audio/Announcer.h"
#include "game/bots/Assistor.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/BotBullet.h"
#include "game/bots/BotDatabase.h"
#include "game/bots/EnemyManager.h"
#include "game/bots/HealthBarColor.h"
#include "game/bots/PoisonProp.h"
#include "game/hud/ComboManager.h"
#include "game/hud/DamageEffectManager.h"
#include "game/hud/EffectsManager.h"
#include "game/hud/Scoreboard.h"
#include "game/hud/UI.h"
#include "game/player/CamTarget.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialBot.h"
#include "game/match/DeathMatchController.h"
#include "game/match/GameController.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/match/Tags.h"
#include "game/match/Train.h"
#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/ShootEffects.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/NameGenerator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/anim/Animator.h"
#include "platform/render/WorldLabel.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

namespace {

// A bot whose record is missing still plays, with these values.
const BotDatabase& FallbackRecord() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const BotDatabase record;
    return record;
}

// Keeps a fraction where there is one: 87.5 gives "87.5" and 100 gives "100".
std::string GeneralNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Cuts toward zero, so 99.9 reads "99" and 0.4 reads "0".
std::string WholeNumber(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// Angle in degrees between a and b taken as vectors from the world origin; 0 when either is
// (nearly) the origin.
float AngleFromOrigin(const Vector3& a, const Vector3& b) {
    const double product = static_cast<double>(Vec3::Magnitude(a)) * static_cast<double>(Vec3::Magnitude(b));
    if (product < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN; the clamp
    // prevents that.
    const double cosine = std::clamp((static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z) / product, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine)) * Mathf::Rad2Deg;
}

}  // namespace

void Enemy::Awake() { boxCollider = GetComponent<BoxCollider>(); }

void Enemy::Start() {
    following = false;
    heal = false;
    if (bot) bot->main = this;
    botMultiplier = kBotMultiplier;
}

// Must run before LoadEnemy, which chooses the name pool, the label and the bullet ring from these
// flags. A free-for-all bot carries the Red tag as well, so the tag alone does not tell it from a
// red one; the `grey` flag does.
void Enemy::UpdateTeam(bool red_, bool blue_, bool grey_) {
    red_team = red_;
    blue_team = blue_;
    grey = grey_;
    if (red_ || grey_) {
        gameObject().SetTag(tags::Red);
    } else if (blue_) {
        gameObject().SetTag(tags::Blue);
    } else {
        gameObject().SetTag(tags::NoSide);
    }
    if (blue_team && healthBarColor) healthBarColor->UpdateMode(true);
}

const char* Enemy::sideName() const {
    // Tested first, so a bot with both the grey and the red flag set is reported as "Grey".
    if (grey) return "Grey";
    if (red_team) return "Red";
    if (blue_team) return "Blue";
    return "?";
}

// The three arguments are multipliers on the record: a shootDelay of 0.3 with delay_ = 2 becomes
// 0.6 seconds. Health, magazine, reload time and pellet values are taken over unscaled.
void Enemy::LoadEnemy(float spread_, float damage_, float delay_) {
    const BotDatabase* record = database;
    if (!record) {
        Log::Error("Enemy: no stat record for bot index " + std::to_string(botIndex));
        record = &FallbackRecord();
    }
    maxHp = record->max_hp;
    damage = record->damage * damage_;
    if (bot) {
        bot->heroIndex = botIndex;
        bot->damage = damage;
        bot->maxBullets = record->bulletCount;
        bot->reloadTime = record->reloadTime;
        bot->shootDelay = record->shootDelay * delay_;
        bot->ultiFillRate = record->ultiFillRate;
        bot->isShotgun = record->isShotgun;
        bot->pelletCount = record->pelletCount;
        bot->pelletSpread = record->pelletSpread;
        bot->pelletRange = record->pelletRange;
        bot->spread = record->spread * spread_;
    }
    // The id has to exist before the deathmatch list takes it below.
    CreateId();
    if (deathmatch) {
        if (dmController) {
            dmController->AddToList(id);
        } else {
            Log::Error("Enemy: a deathmatch bot without a deathmatch controller");
        }
    }
    if (bot) {
        const bool redSide = red_team || grey;
        if (redSide) bot->UpdateParentTag();
        // Free-for-all bots draw from the red ring.
        if (enemyManager) bot->pool = redSide ? enemyManager->redPool : enemyManager->bluePool;
    }
    hp_updated = false;
    // The displayed value starts equal to the real one, so the label does not count up from an old
    // figure.
    hpDisplay = hp = hpa = maxHp;
    UpdateHP();
    // The object must already stand at its spawn point here: StartBot and Respawn both return to
    // this position.
    spawnPos = transform().position();
    if (bot) {
        bot->UpdateGamemode(tdm, train, demolition, deathmatch);
        bot->Loaded();
    }
    LoadSettings();
}

void Enemy::CreateId() {
    // Assigned from a string, not a literal: GCC 12 warns falsely on the literal form.
    static const std::string kBlank = " ";
    id = NameGenerator::Generate();
    (red_team ? IdPool::red_pool : IdPool::blue_pool).push_back(id);
    if (bot) bot->name = id;
    if (!nameText) return;
    // The label of the other side gets a single space, so only one name shows.
    if (blue_team) {
        nameText->text = LimitName(id);
        if (red_nameText) red_nameText->text = kBlank;
    }
    if (red_team || grey) {
        if (red_nameText) red_nameText->text = LimitName(id);
        nameText->text = kBlank;
    }
}

std::string Enemy::LimitName(const std::string& input) {
    // Names of up to kNameLength bytes pass whole; longer ones are cut to that length.
    return input.size() < kNameLength + 1 ? input : input.substr(0, kNameLength);
}

// Only the value 1 turns blood on. The preference is read once per load, so a later change has no
// effect until this runs again.
void Enemy::LoadSettings() { bloodEnabled = PlayerPrefs::GetInt(prefs::blood) == 1; }

// Needs LoadEnemy first, which supplies the id, the health and spawnPos.
void Enemy::StartBot() {
    if (bot) {
        bot->LoadEnemies();
        bot->active = true;
        bot->freeze = false;
        bot->reloading = false;
        bot->Spawned();
        bot->Move();
    }
    // Set before the hit volume is switched on, since a contact on a bot that is not alive is
    // ignored.
    alive = true;
    if (assistor) {
        if (red_team || grey) {
            assistor->Enable();
        } else {
            assistor->Disable();
        }
    }
    SetHitVolume(true);
    transform().SetPosition(spawnPos);
    UpdateHP();
    ShowHealthBar(true);
    MatchEvents::Emit("spawn", {{"name", id},
                                {"side", sideName()},
                                {"hero", database ? database->heroName : ""},
                                {"difficulty", BotDifficulty::Name(enemyManager ? enemyManager->difficulty : BotDifficulty::Normal)}});
}

// Carries a change of health to the bar, the behaviour and the label, so code that changes hp
// calls it afterwards. The bar shows a share: 50 of 200 scales it to 0.25. A zero hpa gives an
// empty bar, not a division by zero.
void Enemy::UpdateHP() {
    if (hpbar) {
        Vector3 scale = hpbar->transform().localScale();
        scale.x = hpa > 0.0f ? hp / hpa : 0.0f;
        hpbar->transform().SetLocalScale(scale);
    }
    if (bot && hpa > 0.0f) bot->Hurt(hp / hpa);
    // The threshold is an absolute amount, not a share of the maximum. MoveRandom is called again
    // on every update while health stays below it, not just on the crossing.
    if (hp < kLowHp) {
        if (bot) {
            bot->low_hp = true;
            bot->MoveRandom(2);
        }
    } else if (bot && bot->low_hp) {
        bot->low_hp = false;
    }
    if (hpText) hpText->text = GeneralNumber(hp);
    hp_updated = false;
}

void Enemy::Update() {
    const float dt = Time::deltaTime();
    if (regen) {
        if (maxHp > hp) {
            hp += dt * kRegenRate;
            UpdateHP();
        }
        // A regeneration step can overshoot, so health is set to the maximum exactly and
        // regeneration switches itself off. A bot already at full health ends up here at once.
        if (hp >= maxHp) {
            hp = maxHp;
            UpdateHP();
            regen = false;
        }
    }
    // No clamp: a healing zone may lift health past the maximum by one frame's amount.
    if (heal && maxHp > hp) {
        hp += dt * kHealRate;
        UpdateHP();
    }
    // The label closes part of the gap each frame: with a gap of 40 and a share of 0.25 it moves
    // by 10. The clamp to 1 keeps a long frame from running past the target. Once both values are
    // equal the text is written one last time, and hp_updated saves the rewrite until UpdateHP
    // clears it.
    if (hp != hpDisplay) {
        hpDisplay += (hp - hpDisplay) * std::clamp(dt * kLabelRate, 0.0f, 1.0f);
        ShowHpLabel(hpDisplay);
    } else if (!hp_updated) {
        ShowHpLabel(hp);
        hp_updated = true;
    }
}

void Enemy::ShowHpLabel(float value) {
    if (hpText) hpText->text = WholeNumber(value);
}

void Enemy::GetHit() {
    // The figure flinches; a dead one keeps falling.
    if (alive && bot && bot->anim) bot->anim->SetTrigger("hit");
    // Each hit stops regeneration and starts the wait again, so healing begins only after
    // kRegenDelay seconds without one. Some callers come here before lowering hp and some after; a
    // bot already set to zero by Eliminate gets no new wait.
    regen = false;
    StopRoutine(regenTimer_);
    if (hp > 1.0f) regenTimer_ = StartRoutine(RegenDelay());
}

Routine Enemy::RegenDelay() {
    co_await wait(kRegenDelay);
    // The bot may have died during the wait.
    if (alive) regen = true;
}

void Enemy::StartRegen() {
    if (alive) regen = true;
}

void Enemy::StopRegen() { regen = false; }

// Common end of every match kill. The log entry comes first, while the killer and hit details are
// those of this hit; the hit volume goes off before the rest, so a falling body collects no more
// contacts.
void Enemy::Eliminate() {
    if (tutorial_mode) {
        TutorialEliminate();
        return;
    }
    // After the result nobody falls: the kill would change what the result told.
    if (UI::resultDeclared()) {
        killLogged_ = false;
        return;
    }
    // KilledByPlayer logs the kill itself and sets the flag, which keeps the same death from being
    // logged twice. It is cleared on each match exit so that the next death starts fresh.
    if (!killLogged_) LogKill();
    killLogged_ = false;
    if ((red_team || grey) && assistor) assistor->Disable();
    SetHitVolume(false);
    ShowHealthBar(false);
    alive = false;
    // The switched-off hit volume reports no leave to a healing zone: the dead heal no more,
    // and the body that respawns heals only where it enters again.
    heal = false;
    // Overkill leaves health negative; zero keeps the bar and the label from showing, say, -35.
    hp = 0.0f;
    DieEffector();
    if (bot) bot->Die();
    UpdateHP();
    // Demolition is asked first and is the one match mode here that removes the bot for good; the
    // others differ only in their delay. Restarting replaces a timer still running, so a bot never
    // has two.
    if (demolition) {
        RestartRoutine(deathTimer_, DeathTimer(kDemolitionRemoval, true));
    } else if (deathmatch) {
        RestartRoutine(deathTimer_, DeathTimer(kDeathmatchRespawn, false));
    } else {
        RestartRoutine(deathTimer_, DeathTimer(kRespawn, false));
    }
    UpdateScoreboard();
    // Poison gathered in this life must not carry over into the next.
    poisonCount = 0;
    poisonDamage = 0.0f;
    // The death camera that watched this bot (it killed the hero) lets the fallen body go.
    if (following) CamTarget::active = false;
}

Routine Enemy::DeathTimer(float seconds, bool removeForGood) {
    co_await wait(seconds);
    if (removeForGood) {
        // Last step: deactivating the root ends this routine too.
        if (bot && bot->parent) bot->parent->SetActive(false);
        co_return;
    }
    // A bot frozen while it lay dead stays down.
    if (bot && bot->freeze) co_return;
    Respawn();
}

void Enemy::LogKill() {
    const bool byPlayer = killerIndex == 0;
    // Index 0 is the player and 1 a red bot. Index 2 covers both blue and free-for-all bots, and
    // the victim settles which: a grey victim means a "Grey" killer, any other a "Blue" one.
    const char* killerSide = byPlayer ? "Blue" : killerIndex == 1 ? "Red" : (grey ? "Grey" : "Blue");
    const std::string& killer = byPlayer ? IdPool::playerName : lastAttacker;
    // Poison, clouds and the medusa hit have no body part, so their entry leaves the "hit" field
    // out.
    if (hitPart_) {
        MatchEvents::Emit("kill", {{"killer", killer}, {"killer_side", killerSide}, {"victim", id},
                                   {"victim_side", sideName()}, {"weapon", hitWeapon_}, {"hit", hitPart_}});
    } else {
        MatchEvents::Emit("kill", {{"killer", killer}, {"killer_side", killerSide}, {"victim", id},
                                   {"victim_side", sideName()}, {"weapon", hitWeapon_}});
    }
}

// The weapon text is copied, but only the pointer of `part` is kept, so pass a string literal or
// null.
void Enemy::NoteHit(std::string_view weapon, const char* part) {
    hitWeapon_.assign(weapon);
    hitPart_ = part;
}

// Goes by height alone: above the head marker is "head", below the body marker is "foot", the rest
// is "body". A missing marker rules its zone out. HeightScaled uses the same limits, so change the
// two together.
const char* Enemy::HitPart(float y) const {
    if (head_area && y > head_area->transform().position().y) return "head";
    if (body_area && y < body_area->transform().position().y) return "foot";
    return "body";
}

// Shared by match and tutorial deaths. In team deathmatch the victim's side decides who scores: a
// fallen red bot adds 1 to blueScore.
void Enemy::DieEffector() {
    if (tdm) {
        if (red_team) {
            GameController::blueScore += 1;
        } else if (blue_team) {
            GameController::redScore += 1;
        }
    }
    // Its hit volume is already off, which reports no leave to the payload's volume.
    if (train && trainManager) trainManager->CheckEnemy(gameObject(), red_team);
    if (demolition) GameController::objectiveScore -= 1;
    // A kill by the player is credited through the player's own kill credit.
    if (deathmatch && killerIndex != 0 && dmController) dmController->AddKill(lastAttacker);
    GameController::updateScores = true;
}

void Enemy::UpdateScoreboard() {
    if (!scoreboard) return;
    // For any killer but the player the name comes from lastAttacker, which therefore has to be
    // set before Eliminate is called.
    scoreboard->AddKill(killerIndex != 0 ? lastAttacker : IdPool::playerName);
    scoreboard->AddDeath(id);
}

void Enemy::Respawn() {
    if (bot) {
        // The agent's destination becomes the spawn point as well, so the bot is not left heading
        // for the goal it had when it died.
        if (bot->agent) bot->agent->SetDestination(spawnPos);
        if (bot->parent) bot->parent->transform().SetPosition(spawnPos);
        bot->Respawn();
    }
    hp_updated = false;
    // Alive and at full health before the hit volume returns at the end, so the first contact of
    // the new life counts against fresh health.
    alive = true;
    hpDisplay = hp = hpa = maxHp;
    UpdateHP();
    if ((red_team || grey) && assistor) assistor->Enable();
    ShowHealthBar(true);
    SetHitVolume(true);
    MatchEvents::Emit("respawn", {{"name", id}, {"side", sideName()}});
}

void Enemy::Freeze() {
    if (bot) bot->Freeze();
}

// Despite the name this only deactivates the object.
void Enemy::FinalDestroy() { gameObject().SetActive(false); }

void Enemy::ShowHealthBar(bool show) {
    if (healthBar) healthBar->SetActive(show);
}

// Gate shared by the damage intakes: a dead bot takes nothing, and after the declared result
// nobody does.
bool Enemy::Hurtable() const { return alive && !UI::resultDeclared(); }

void Enemy::SetHitVolume(bool on) {
    if (boxCollider) boxCollider->SetEnabled(on);
}

// ---- Damage intake ----

void Enemy::OnTriggerEnter(Collider& other) {
    if (!Hurtable()) return;
    const float y = other.transform().position().y;
    if (other.CompareTag(tags::Bullet)) {
        if (!HurtByBlueSide()) return;
        const auto* bullet = other.GetComponent<Bullet>();
        if (!bullet) {
            Log::Error("Enemy: a \"Bullet\" contact without a Bullet on " + other.name());
            return;
        }
        HitByPlayerBullet(*bullet, y);
        return;
    }
    const bool blue = other.CompareTag(tags::BulletBlue);
    const bool red = other.CompareTag(tags::BulletRed);
    const bool greyBullet = other.CompareTag(tags::BulletGrey);
    if (!blue && !red && !greyBullet) return;
    // A red bullet hurts only a bot of the blue team; blue and free-for-all bullets are left to
    // HurtByBlueSide. A refused bullet returns here without being stopped.
    if (red ? !blue_team : !HurtByBlueSide()) return;
    auto* bullet = other.GetComponent<BotBullet>();
    if (!bullet) {
        Log::Error("Enemy: a bot bullet contact without a BotBullet on " + other.name());
        return;
    }
    if (greyBullet) {
        killerIndex = 2;
        // A free-for-all bot cannot hit itself.
        if (bullet->parent.Get() == &gameObject()) return;
    }
    HitByBotBullet(*bullet, y, red ? 1 : 2);
}

void Enemy::HitByPlayerBullet(const Bullet& bullet, float y) {
    killerIndex = 0;
    if (bloodEnabled) {
        const Vector3 pos = transform().position();
        // The bullet gives only the height; x and z are the bot's own, so the spray starts on the
        // axis of the body.
        const Vector3 hit{pos.x, y, pos.z};
        BloodEffect(hit, AngleFromOrigin(hit, pos));
    }
    float d = bullet.damage + bullet.extraDamage;
    if (bullet.isPoisonous) {
        // Takes the damage before the height factor, so a headshot poisons no more than a body
        // hit.
        PoisonBulletSkill(d);
        if (!alive) return;  // the burst killed it: the rest of the hit deals nothing
    }
    const WeaponController* gun = player ? player->weaponController : nullptr;
    // Noted after the poison step, because a burst there writes "poison" into the same fields.
    NoteHit(gun ? std::string_view(gun->weaponName) : std::string_view("gun"), HitPart(y));
    GetHit();
    d = HeightScaled(d, y);
    Player::damageHitEffect = true;
    // The player's side gets the exact figure while health loses whole points: 17.5 is reported as
    // 17.5 but takes 17.
    Player::damage_given = d;
    ShootEffects::crosshair_active = true;
    ShootEffects::startTimer = true;
    const float c = std::trunc(d);
    hp -= c;
    // The number first, so the hit that kills shows in the kill colour even on a fresh number.
    ShowEffect(static_cast<int>(c));
    GameSounds::PlayerHit(std::string_view(HitPart(y)) == "head", hp < kDeathHp);
    if (hp < kDeathHp) {
        KilledByPlayer();
        EffectsManager::EnemyKilled();
    } else {
        EffectsManager::EnemyHit();
    }
    UpdateHP();
    TurnOnPlayer();
}

void Enemy::KilledByPlayer() {
    // The log tells the kill before what it earns the player (a deathmatch lead, say).
    if (!UI::resultDeclared()) {
        if (!tutorial_mode) {
            LogKill();
            killLogged_ = true;
        }
        if (const std::string_view line = Announcer::OnPlayerKill(Time::time()); !line.empty()) Announcer::Say(line);
    }
    // The HUD and combo credit come before Eliminate. In a tutorial, Eliminate turns to
    // TutorialEliminate.
    DrawUI();
    Eliminate();
    if (damageEffectManager) damageEffectManager->KilledEnemy();
}

void Enemy::ShowEffect(int value) {
    if (!damageEffectManager) return;
    // AddDamage takes no argument, so the number is handed over through this field first.
    damageEffectManager->latestDamage = value;
    damageEffectManager->AddDamage();
}

void Enemy::CheckMedusaUlti() {
    // Only bots with the red flag are reached, and only nearer to the player than kMedusaRange.
    if (!red_team || !Hurtable() || !playerObject) return;
    if (Vec3::Distance(transform().position(), playerObject->transform().position()) < kMedusaRange) MedusaUlti();
}

void Enemy::MedusaUlti() {
    if (!Hurtable()) return;
    killerIndex = 0;
    NoteHit("medusa", nullptr);
    Player::damage_given = kMedusaDamage;
    Player::damageHitEffect = true;
    // A fixed amount with no height factor and no rounding.
    hp -= kMedusaDamage;
    ShowEffect(static_cast<int>(kMedusaDamage));
    if (hp < kDeathHp) KilledByPlayer();
    // Called after a possible kill: the bot is then no longer alive and has zero health, so it
    // neither flinches nor starts the wait for regeneration.
    GetHit();
    UpdateHP();
    if (bot) bot->BlindSkill(false);
}

void Enemy::HitByBotBullet(BotBullet& bullet, float y, int killer) {
    killerIndex = killer;
    // The victim stops the bullet, as the bullet's own contact with a bot does not.
    bullet.StopBullet();
    // The credit is taken from the bullet here as well, so it never depends on whether the
    // bullet's own contact callback ran first.
    lastAttacker = bullet.botName;
    NoteHit(bullet.pellet ? "pellet" : "bullet", HitPart(y));
    GetHit();
    // Lets the bot react to the shooter. The shooter's object may be gone by now, so the reference
    // is tested first.
    if (bot && bullet.parent) bot->CheckAttacked(*bullet.parent);
    const float d = HeightScaled(bullet.damage, y);
    // Cut after both factors: a scaled damage of 13 with a multiplier of 0.5 gives 6.5 and takes
    // 6.
    hp -= std::trunc(d * botMultiplier);
    if (hp < kDeathHp) Eliminate();
    UpdateHP();
}

// Between the two markers, or where they are missing, the damage comes back unchanged.
float Enemy::HeightScaled(float damage, float y) const {
    if (head_area && y > head_area->transform().position().y) damage *= headshotMultiplier;
    if (body_area && y < body_area->transform().position().y) damage *= footshotMultiplier;
    return damage;
}

void Enemy::TurnOnPlayer() {
    if (bot && playerObject) bot->CheckAttacked(*playerObject);
}

void Enemy::BloodEffect(const Vector3& pos, float angle) {
    if (!blood) return;
    const int pitch = Random::Range(-kBloodPitchRange, kBloodPitchRange);
    // One particle object serves all hits on this bot, so it is turned and moved to the new spot
    // before it plays.
    blood->transform().SetEulerAngles(Vector3(static_cast<float>(pitch), angle, 0.0f));
    blood->transform().SetPosition(pos);
    if (bloodEffect) bloodEffect->Play();
}

// Called again and again while the bot stands in a cloud. The first call starts a timer; when it
// runs out, PoisonDamage grants one tick, and the next call deals that tick and starts a new
// timer. Damage thus follows the timer, not the rate of the callbacks.
void Enemy::OnTriggerStay(Collider& other) {
    const bool blueCloud = other.CompareTag(tags::PoisonBlue);
    if (!blueCloud && !other.CompareTag(tags::PoisonRed)) return;
    const auto* prop = other.GetComponent<PoisonProp>();
    if (!prop) {
        Log::Error("Enemy: a poison cloud without a PoisonProp on " + other.name());
        return;
    }
    // One rate limit for every cloud the bot stands in.
    if (!poisonTimerStarted) {
        poisonTimerStarted = true;
        RestartRoutine(poisonVolumeTimer_, PoisonVolumeTimer());
    }
    if (!enablePoisonDamage || !Hurtable()) return;
    PoisonCloudTick(*prop, blueCloud);
}

void Enemy::PoisonCloudTick(const PoisonProp& prop, bool blueCloud) {
    const float c = std::trunc(prop.damage);
    if (blueCloud && prop.player) {
        if (!HurtByBlueSide()) return;
        // The permission is spent only where a cloud really hurts. One that the bot ignores leaves
        // it for another cloud.
        enablePoisonDamage = false;
        killerIndex = 0;
        NoteHit("poison cloud", nullptr);
        Player::damageHitEffect = true;
        Player::damage_given = prop.damage;
        hp -= c;
        ShowEffect(static_cast<int>(c));
        if (hp < kDeathHp) KilledByPlayer();
        GetHit();
        UpdateHP();
        return;
    }
    if (prop.player) return;  // a red cloud of the player hurts no bot
    // A blue cloud hurts only red bots and a red cloud only blue ones.
    if (blueCloud ? !red_team : !blue_team) return;
    enablePoisonDamage = false;
    killerIndex = blueCloud ? 2 : 1;
    NoteHit("poison cloud", nullptr);
    hp -= c;
    if (hp < kDeathHp) {
        // Eliminate reads the name for the log and the scoreboard, so it is set just before.
        lastAttacker = prop.id;
        Eliminate();
    }
    UpdateHP();
    GetHit();
}

Routine Enemy::PoisonVolumeTimer() {
    co_await wait(kPoisonVolumeInterval);
    PoisonDamage();
}

void Enemy::PoisonDamage() {
    // A dead bot is granted no tick, but the started flag is cleared either way, or no later timer
    // could begin. A tick granted after the bot has left waits, and hits at once in the next cloud
    // that hurts it.
    if (alive) enablePoisonDamage = true;
    poisonTimerStarted = false;
}

void Enemy::PoisonBulletSkill(float damage) {
    const float pool = damage * kPoisonBulletFactor;
    Log::Info(GeneralNumber(pool) + " is ulti damage");
    // Each poisonous hit adds to one pool that the timer drains, and to a counter that sets off
    // the burst. With a factor of 0.5, a hit of 20 would add 10.
    poisonDamage += pool;
    poisonCount += 1;
    if (poisonCount >= kPoisonBurstHits) {
        GetDamageFromPlayer(kPoisonBurst);
        poisonCount = 0;
    }
    // Every new hit starts the interval afresh, so rapid fire puts off the next tick. If the burst
    // killed the bot, the timer still runs once and then finds nothing to do.
    RestartRoutine(poisonBulletTimer_, PoisonBulletTimer());
}

Routine Enemy::PoisonBulletTimer() {
    co_await wait(kPoisonBulletInterval);
    GivePoisonBulletDamage();
}

void Enemy::GivePoisonBulletDamage() {
    if (!Hurtable()) {
        StopPoison();
        StopRoutine(poisonBulletTimer_);
        return;
    }
    // Each tick deals kPoisonTick in full, even when less was left in the pool. If the tick were 5
    // and kDeathHp 1, a pool of 12 would go to 7, 2 and -3, which makes three ticks.
    poisonDamage -= kPoisonTick;
    if (poisonDamage < kDeathHp) {
        StopPoison();
    } else {
        // Started before the damage below. Should that kill the bot, Eliminate empties the pool.
        RestartRoutine(poisonBulletTimer_, PoisonBulletTimer());
    }
    GetDamageFromPlayer(kPoisonTick);
}

void Enemy::StopPoison() {
    poisonCount = 0;
    poisonDamage = 0.0f;
}

// Damage from the player's poison, both ticks and bursts. It has no point of impact, hence no
// height factor and no body part in the log.
void Enemy::GetDamageFromPlayer(float damage) {
    if (!Hurtable()) return;
    killerIndex = 0;
    NoteHit("poison", nullptr);
    Player::damage_given = damage;
    Player::damageHitEffect = true;
    ShootEffects::crosshair_active = true;
    ShootEffects::startTimer = true;
    const float c = std::trunc(damage);
    hp -= c;
    ShowEffect(static_cast<int>(c));
    if (hp < kDeathHp) {
        KilledByPlayer();
        EffectsManager::EnemyKilled();
    } else {
        EffectsManager::EnemyHit();
    }
    UpdateHP();
    GetHit();
    TurnOnPlayer();
}

void Enemy::GetDamage(int damage, bool isPlayer) {
    if (!Hurtable()) return;
    NoteHit("damage", nullptr);
    hp -= static_cast<float>(damage);
    if (isPlayer) {
        killerIndex = 0;
        Player::damage_given = static_cast<float>(damage);
        Player::damageHitEffect = true;
        ShowEffect(damage);
        if (hp < kDeathHp) {
            // Eliminate runs before the HUD credit here and writes the log entry itself, as this
            // path does not go through KilledByPlayer.
            Eliminate();
            DrawUI();
            if (damageEffectManager) damageEffectManager->KilledEnemy();
            EffectsManager::EnemyKilled();
        }
    } else if (hp < kDeathHp) {
        Eliminate();
    }
    UpdateHP();
    GetHit();
}

void Enemy::DrawUI() {
    // A tutorial kill goes to the tutorial's HUD and leaves the combo counter alone.
    UI* hud = nullptr;
    if (tutorial_mode) {
        hud = tutorial ? tutorial->ui : nullptr;
    } else if (enemyManager) {
        // The combo counter takes the kill before the HUD announces it.
        if (enemyManager->comboManager) enemyManager->comboManager->NewKill();
        hud = enemyManager->userInterface;
    }
    if (hud) hud->NewEliminate(id);
    if (player) player->KilledEnemy();
}

// ---- Tutorial hooks ----

void Enemy::LoadTutorialBot() {
    // A bot in a group that starts hidden has not woken yet; its hit volume is needed now.
    if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
    hp_updated = false;
    alive = true;
    // The side is set before UpdateParentTag below. A tutorial bot is always red and takes its
    // health from kTutorialHp, with no stat record.
    UpdateTeam(true, false, false);
    tutorial_mode = true;
    hpDisplay = maxHp = hp = hpa = kTutorialHp;
    UpdateHP();
    if (bot) {
        bot->UpdateParentTag();
        bot->Loaded();
        // Switched off again after loading, so the bot stands where it was placed.
        bot->active = false;
    }
    // Looks up the hierarchy from this object first, then on the behaviour's root, as the two need
    // not be in one branch.
    tut_bot = GetComponentInParent<TutorialBot>();
    if (!tut_bot && bot && bot->parent) tut_bot = bot->parent->GetComponent<TutorialBot>();
    // Respawns put the root back here.
    spawnPos = bot && bot->parent ? bot->parent->transform().position() : transform().position();
    if (assistor) assistor->Enable();
    SetHitVolume(true);
    ShowHealthBar(true);
    LoadSettings();
}

void Enemy::TutorialEliminate() {
    if (!alive) return;  // one death, one credit
    if (red_team && assistor) assistor->Disable();
    // The same steps as a match death, but without log entry, scoreboard or automatic respawn: the
    // timer below hides the root, and RespawnTutorial is a separate call.
    SetHitVolume(false);
    ShowHealthBar(false);
    alive = false;
    hp = 0.0f;
    DieEffector();
    if (bot) bot->DieTutorial();
    UpdateHP();
    RestartRoutine(deathTimer_, DeathTimer(kTutorialRemoval, true));
    poisonCount = 0;
    poisonDamage = 0.0f;
    if (tutorial) {
        tutorial->BotEliminated();
    } else {
        Log::Error("Enemy: a tutorial bot without a tutorial");
    }
    if (following) CamTarget::active = false;
}

void Enemy::RespawnTutorial() {
    GameObject* root = bot && bot->parent ? bot->parent.Get() : &gameObject();
    // The root returns scaled to nothing, and this method does not scale it up again.
    root->transform().SetLocalScale(Vec3::zero);
    root->transform().SetPosition(spawnPos);
    if (bot) {
        bot->Respawn();
        bot->active = false;  // Respawn wakes a match bot; a tutorial bot goes on standing
    }
    hp_updated = false;
    alive = true;
    hpDisplay = hp = hpa = maxHp;
    UpdateHP();
    if (red_team && assistor) assistor->Enable();
    ShowHealthBar(true);
    SetHitVolume(true);
}

}  // namespace hf
