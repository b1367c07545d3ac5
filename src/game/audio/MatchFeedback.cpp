/*
 * Turns the hero's state into sound cues once per frame. Update gathers a Sensed snapshot from the
 * player, Sense compares it with the previous one and returns clip names, and Update plays them.
 * Sense touches no audio or game objects, so it can be driven with made-up snapshots.
 */
#include "game/audio/MatchFeedback.h"

#include "game/audio/Announcer.h"
#include "game/audio/GameSounds.h"
#include "game/player/Player.h"
#include "game/skills/UltiManager.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Time.h"

namespace hf {

std::vector<std::string_view> MatchFeedback::Sense(const Sensed& now, float seconds) {
    std::vector<std::string_view> clips;
    if (now.ultimateReady && !last_.ultimateReady) clips.push_back("ult_ready");
    if (now.overheated && !last_.overheated) clips.push_back("overheat");
    const bool low = now.alive && now.healthRatio > 0.0f && now.healthRatio <= kLowHealth;
    if (low) {
        sinceBeat_ += seconds;
        // The timer restarts from zero and drops any excess, so with 0.1 s frames the beats come
        // 0.9 s apart.
        if (sinceBeat_ >= kHeartbeatPeriod) {
            clips.push_back("heartbeat");
            sinceBeat_ = 0.0f;
        }
    } else {
        // The first beat comes at once when health next drops low.
        sinceBeat_ = kHeartbeatPeriod;
    }
    // Must follow the comparisons above, or no rising edge would ever be seen.
    last_ = now;
    return clips;
}

void MatchFeedback::Start() { Announcer::OnMatchStart(); }

void MatchFeedback::Update() {
    if (!player) return;
    // The hero first on its feet: the fight is on.
    if (Player::alive && !announcedFight_) {
        Announcer::Say("fight");
        // Set whatever Say returns, so the line is tried once per component and not again after a
        // respawn.
        announcedFight_ = true;
    }
    Sensed now;
    now.alive = Player::alive;
    // Without a positive maximum the hero counts as healthy, which avoids a division by zero.
    now.healthRatio = player->max_hp > 0.0f ? player->hp / player->max_hp : 1.0f;
    now.ultimateReady = player->ultiManager && player->ultiManager->ready;
    now.overheated = player->weaponController && player->weaponController->weaponLocked;
    for (std::string_view clip : Sense(now, Time::deltaTime())) GameSounds::Play(clip, "SFX", 0.8f);
}

}  // namespace hf
