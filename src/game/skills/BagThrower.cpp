/*
 * Decides when the bag is thrown, for the player by key and for a bot by range and cooldown. Both
 * paths end in Use(), which refuses unless ready(), labels the cloud through Stamp(), then starts
 * the throw animation or, without an animator, releases the bag itself. throwing_ bridges the gap
 * between the start of the animation and the bag leaving the hand; from then on the bag's own
 * inHand() blocks a second throw.
 */
#include "game/skills/BagThrower.h"

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/PoisonProp.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/player/Player.h"
#include "game/skills/ToxicantBag.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hf {

void BagThrower::Start() {
    if (player) {
        playerThrows = 0;
        botThrows = 0;
    }
    readyAt_ = bot ? Time::time() + cooldown : 0.0f;
}

bool BagThrower::ready() const { return bag && bag->inHand() && !throwing_; }

void BagThrower::Update() {
    // A throw is over once the bag has left the hand; it is ready again when it is back.
    if (throwing_ && bag && !bag->inHand()) throwing_ = false;
    if (player) {
        PlayerUpdate();
    } else if (bot) {
        BotUpdate();
    }
}

void BagThrower::PlayerUpdate() {
    if (!Player::alive || Player::freeze) return;
    // The bound key only (E unless rebound), for the same reason as the ultimate's.
    if (Input::GetButtonDown("Skill")) Use();
}

void BagThrower::BotUpdate() {
    if (!bag) return;
    if (!bag->inHand() || throwing_) {
        // Pushed forward every frame the bag is away, so the cooldown counts from its return: back
        // at 40 s with a cooldown of 12, the next throw comes at 52 s or later.
        readyAt_ = Time::time() + cooldown;
        return;
    }
    if (Time::time() < readyAt_ || !bot->active || bot->freeze || bot->dead || !bot->attack || !bot->targetEnemy) return;
    const Vector3 target = bot->targetEnemy->transform().position();
    const Vector3 from = hand ? hand->position() : transform().position();
    if (Vec3::Distance(from, target) >= throwRange) return;
    // The bag flies along an axis of its own pose in the hand, so turning the hand aims it; the
    // aim point is 2 units above the target's position.
    if (hand) hand->SetRotation(Quat::LookRotation(Vec3::Normalized(target - from + Vector3(0.0f, 2.0f, 0.0f))));
    Use();
}

bool BagThrower::Use() {
    if (!ready()) return false;
    Stamp();
    throwing_ = true;
    if (player) {
        playerThrows += 1;
        MatchEvents::Emit("skill", {{"name", IdPool::playerName}, {"skill", "toxic bag"}});
    } else {
        botThrows += 1;
    }
    if (anim) {
        anim->Play("throw");
    } else {
        bag->Throw();
    }
    return true;
}

void BagThrower::Stamp() {
    if (!cloud) return;
    cloud->player = player;
    if (bot && bot->main) {
        // A grey bot's cloud counts as red.
        cloud->redTeam = bot->main->red_team || bot->main->grey;
        cloud->id = bot->main->id;
    } else {
        cloud->redTeam = false;
        cloud->id = "Player";
    }
    cloud->UpdateTag();
}

}  // namespace hf
