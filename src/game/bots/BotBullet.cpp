/*
 * Flies a pooled bullet forward and settles what it touches. Launch makes it live after the pool
 * has placed it, Update moves it, and a wall, the ground or a hit on the player parks it again
 * through StopBullet. Touching an opposing bot records the shooter's name on that bot and leaves
 * the bullet in flight.
 */
#include "game/bots/BotBullet.h"

#include "game/bots/Enemy.h"
#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "game/player/PlayerTunnel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace hf {

void BotBullet::StopBullet() {
    active = false;
    transform().SetPosition(kParkPosition);
    if (auto* c = GetComponent<Collider>()) {
        // Comes after the move so that the jump to the parking place is not swept as a path.
        c->ResetSweep();
        // Waiting for its next shot, it takes no part in physics.
        c->SetParked(true);
    }
    ShowTracer(false);
}

// Halts the bullet where it is; parking the collider and hiding the tracer are left to StopBullet.
void BotBullet::Reset() {
    if (rb) rb->SetVelocity(Vec3::zero);
    active = false;
}

void BotBullet::GreyTag() { gameObject().SetTag(tags::BulletGrey); }

void BotBullet::Launch() {
    // The pool moved the bullet to the muzzle: a teleport, not a path to sweep.
    if (auto* c = GetComponent<Collider>()) {
        c->ResetSweep();
        c->SetParked(false);
    }
    ShowTracer(true);
    active = true;
}

void BotBullet::ShowTracer(bool on) {
    if (tracer) tracer->SetEnabled(on);
}

void BotBullet::Update() {
    if (!active) return;
    // The heading is the transform's forward, so it must be set before launch.
    transform().SetPosition(transform().position() + transform().forward() * (kSpeed * Time::deltaTime()));
}

void BotBullet::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(tags::Wall) || other.CompareTag(tags::Ground)) {
        StopBullet();
        return;
    }
    if (other.CompareTag(tags::Player)) {
        // A blue team's bullet passes through the player without effect.
        if (redTeam || greyTeam) HitPlayer(other);
        return;
    }
    CreditKill(other);
}

void BotBullet::HitPlayer(Collider& other) {
    auto* tunnel = other.GetComponent<PlayerTunnel>();
    Player* player = tunnel ? tunnel->player_script : nullptr;
    if (!player) {
        Log::Error("player tunnel not worked!");
        return;
    }
    if (!parent) Log::Error("no parent found in bot bullet");
    // Name and killer are stored before GetHit, so they are in place if this damage is fatal.
    player->hittedBy = botName;
    player->killer = parent;
    player->ShowHit();
    player->GetHit(damage);
    StopBullet();
}

void BotBullet::CreditKill(Collider& other) {
    const bool blueVictim = other.CompareTag(tags::Blue);
    const bool redVictim = other.CompareTag(tags::Red);
    // Red bullets count against Blue; blue and free-for-all ones count against Red.
    if (redTeam ? !blueVictim : !redVictim) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) {
        Log::Error("enemy null????? wtf");
        return;
    }
    // A free-for-all bullet never credits its own shooter.
    if (greyTeam && parent.Get() == &other.gameObject()) return;
    enemy->lastAttacker = botName;
}

}  // namespace hf
