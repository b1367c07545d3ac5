#pragma once
// A healing zone for the bots of one side: a bot of that side ("Red" when redTeam, which
// free-for-all bots carry too; else "Blue") that enters it heals (Enemy::heal) until it leaves.
// `time` seconds after the medkit starts, the bots inside at that moment stop healing; later
// entries still start healing.
#include <vector>

#include "platform/core/Component.h"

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
    RoutineHandle timer_;
};

}  // namespace hf
