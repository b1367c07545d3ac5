#include "game/match/Train.h"

#include <algorithm>

#include "game/match/GameController.h"
#include "game/match/Tags.h"
#include "game/match/TrainPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace hf {
namespace {

bool Remove(std::vector<Ref<GameObject>>& list, const GameObject& obj) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == &obj; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void Train::Start() {
    startPos = transform().position().z;
    blue = 0;
    red = 0;
    active = true;
    if (panel) {
        panel->roadLength = roadLength;
        panel->UpdateMax();
        panel->train = this;
    } else {
        Log::Error("Train: no panel");
    }
}

void Train::Update() {
    if (!active) return;
    const float dt = Time::deltaTime();
    time_ += dt;
    if (time_ >= checkTime) {
        CheckPlayers();
        time_ = 0.0f;
    }
    if (active) transform().SetPosition(transform().position() + transform().forward() * (move_ * dt));
}

void Train::CheckPlayers() {
    if (debugMode) Log::Info("blue : " + std::to_string(blue) + " red : " + std::to_string(red));
    direction_ = std::clamp(speed * static_cast<float>(blue - red), -maxSpeed, maxSpeed);
    move_ = direction_ * moveSpeed;
    dif_ = startPos - transform().position().z;
    if (panel) panel->UpdatePos(dif_);
    if (dif_ > roadLength - kEndMargin) RedTeamWins();
    if (dif_ < kEndMargin - roadLength) BlueTeamWins();
}

void Train::CheckEnemy(GameObject& obj, bool red_) {
    if (red_) {
        if (Remove(redPlayers, obj)) red -= 1;
    } else if (Remove(bluePlayers, obj)) {
        blue -= 1;
    }
}

void Train::CheckPlayer() {
    if (!playerIn_) return;
    blue -= 1;
    playerIn_ = false;
}

void Train::BlueTeamWins() {
    if (active && panel && panel->gameController) panel->gameController->WinGame();
    if (panel) panel->FinishTimer();
    active = false;
}

void Train::RedTeamWins() {
    if (active && panel && panel->gameController) panel->gameController->LoseGame();
    if (panel) panel->FinishTimer();
    active = false;
}

void Train::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(tags::Blue)) {
        bluePlayers.emplace_back(&other.gameObject());
        blue += 1;
    } else if (other.CompareTag(tags::Red)) {
        redPlayers.emplace_back(&other.gameObject());
        red += 1;
    } else if (other.CompareTag(tags::Player)) {
        blue += 1;
        playerIn_ = true;
    }
}

void Train::OnTriggerExit(Collider& other) {
    if (other.CompareTag(tags::Blue)) {
        Remove(bluePlayers, other.gameObject());
        blue -= 1;
    } else if (other.CompareTag(tags::Red)) {
        Remove(redPlayers, other.gameObject());
        red -= 1;
    } else if (other.CompareTag(tags::Player)) {
        blue -= 1;
        playerIn_ = false;
    }
}

}  // namespace hf
