#include "game/player/Medkit.h"

#include <algorithm>

#include "game/bots/Enemy.h"
#include "game/match/Tags.h"
#include "platform/physics/Collider.h"

namespace hf {

void Medkit::Start() {
    enemies.clear();
    RestartRoutine(timer_, HealTimer());
}

Routine Medkit::HealTimer() {
    co_await wait(time);
    StopHealing();
}

void Medkit::StopHealing() {
    for (Enemy* e : enemies) {
        if (e) e->heal = false;
    }
}

bool Medkit::Heals(const Collider& other) const { return other.CompareTag(redTeam ? tags::Red : tags::Blue); }

void Medkit::OnTriggerEnter(Collider& other) {
    if (!Heals(other)) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemies.push_back(enemy);
    enemy->heal = true;
}

void Medkit::OnTriggerExit(Collider& other) {
    if (!Heals(other)) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->heal = false;
    const auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it != enemies.end()) enemies.erase(it);
}

}  // namespace hf
