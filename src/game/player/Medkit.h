#pragma once
// A healing zone for the bots of one side: a bot of that side ("Red" when redTeam, which
// free-for-all bots carry too; else "Blue") that enters it heals (Enemy::heal) until it leaves.
// `time` seconds after the medkit starts, the bots inside at that moment stop healing; later
// entries still start healing.
//
// A bot that dies inside reports no leave (its hit volume is switched off) and stops healing
// at its death (Enemy::Eliminate). Its body after the respawn is a new visit: it heals here only
// if it enters again, and the timer leaves alone a listed bot that has come back since (it may
// be healing in another medkit by then). A bot is listed once, however often it comes back in.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Enemy;

class Medkit : public Component {
public:
    float time = 30.0f;  // seconds
    std::vector<Enemy*> enemies;  // bots being healed
    bool redTeam = false;

    void StopHealing();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine HealTimer();
    bool Heals(const Collider& other) const;
    // Parallel to `enemies`: the hit volume each listed bot entered with, and its presence
    // (Collider::registrations) then.
    struct Visit {
        Ref<Collider> body;
        uint32_t presence = 0;
    };
    std::vector<Visit> visits_;
    RoutineHandle timer_;
};

}  // namespace hf
