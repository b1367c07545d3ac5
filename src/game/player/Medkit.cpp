/*
 * Keeps two parallel lists, the bots being healed and the collider visit each of them entered
 * with, and switches the heal flag on those bots. The trigger callbacks fill and empty the lists,
 * while one delayed routine clears the flag of the bots still on their recorded visit. An insert
 * or erase has to touch both lists at the same index, or the timer would judge a bot by another
 * bot's visit.
 */
#include "game/player/Medkit.h"

#include <algorithm>

#include "game/bots/Enemy.h"
#include "game/match/Tags.h"
#include "platform/physics/Collider.h"

namespace hf {

void Medkit::Start() {
    enemies.clear();
    visits_.clear();
    RestartRoutine(timer_, HealTimer());
}

Routine Medkit::HealTimer() {
    co_await wait(time);
    StopHealing();
}

void Medkit::StopHealing() {
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy* e = enemies[i];
        if (!e) continue;
        const Collider* body = visits_[i].body.Get();
        // Still the visit it entered with: a bot that died here and respawned is not ours.
        if (body && body->registered() && body->registrations() == visits_[i].presence) e->heal = false;
    }
}

bool Medkit::Heals(const Collider& other) const { return other.CompareTag(redTeam ? tags::Red : tags::Blue); }

void Medkit::OnTriggerEnter(Collider& other) {
    if (!Heals(other)) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    const auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it == enemies.end()) {
        enemies.push_back(enemy);
        visits_.push_back({Ref<Collider>(&other), other.registrations()});
    } else {
        // A listed bot that enters again gets its visit overwritten; with the old registration
        // count the timer would skip it.
        visits_[static_cast<size_t>(it - enemies.begin())] = {Ref<Collider>(&other), other.registrations()};
    }
    enemy->heal = true;
}

void Medkit::OnTriggerExit(Collider& other) {
    if (!Heals(other)) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->heal = false;
    const auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it == enemies.end()) return;
    // Goes first because its index comes from `it`, which the erase on enemies invalidates.
    visits_.erase(visits_.begin() + (it - enemies.begin()));
    enemies.erase(it);
}

}  // namespace hf
