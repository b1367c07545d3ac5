#include "game/match/ConquerManager.h"

#include <algorithm>

#include "game/match/GameController.h"
#include "game/match/Tags.h"
#include "platform/physics/Collider.h"

namespace hf {

void ConquerManager::Start() { RestartRoutine(tick_, Tick()); }

Routine ConquerManager::Tick() {
    co_await wait(kInterval);
    CheckPlayers();
}

void ConquerManager::CheckPlayers() {
    CountOutEliminated();
    if (bluePlayers > redPlayers) {
        GameController::blueScore += 1;
        bluePoints_ += 1;
    }
    if (redPlayers > bluePlayers) {
        GameController::redScore += 1;
        redPoints_ += 1;
    }
    GameController::updateScores = true;
    RestartRoutine(tick_, Tick());
}

void ConquerManager::CountOutEliminated() {
    const auto gone = [](const Ref<Collider>& c) { return !c || !c->registered(); };
    bluePlayers -= static_cast<int>(std::erase_if(blueInside_, gone));
    redPlayers -= static_cast<int>(std::erase_if(redInside_, gone));
}

std::vector<Ref<Collider>>* ConquerManager::SideOf(const Collider& other) {
    if (other.CompareTag(tags::Blue) || other.CompareTag(tags::Player)) return &blueInside_;
    if (other.CompareTag(tags::Red)) return &redInside_;
    return nullptr;
}

void ConquerManager::OnTriggerEnter(Collider& other) {
    std::vector<Ref<Collider>>* side = SideOf(other);
    if (!side) return;
    side->emplace_back(&other);
    (side == &blueInside_ ? bluePlayers : redPlayers) += 1;
}

void ConquerManager::OnTriggerExit(Collider& other) {
    std::vector<Ref<Collider>>* side = SideOf(other);
    if (!side) return;
    const auto it = std::find_if(side->begin(), side->end(), [&](const Ref<Collider>& c) { return c.Get() == &other; });
    // Already counted out at its elimination.
    if (it == side->end()) return;
    side->erase(it);
    (side == &blueInside_ ? bluePlayers : redPlayers) -= 1;
}

}  // namespace hf
