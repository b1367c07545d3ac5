/*
 * Runs a timed match of the player against a list of named rivals and declares the result when the
 * clock runs out. `names` and `scores` are parallel lists, while the player's score is kept apart
 * and stands as kPlayerLeads in the leader check. A counted kill raises a score, passes through
 * Passed, then refreshes the best rival score and the labels.
 */
#include "game/match/DeathMatchController.h"

#include <algorithm>

#include "game/match/Countdown.h"
#include "game/match/GameController.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

void DeathMatchController::Start() {
    timer_active_ = true;
    changed_color_ = false;
    currentTime_ = 0.0f;
    remained_time_ = totalTime;
    UpdateScoreboard();
}

void DeathMatchController::Update() {
    if (!timer_active_ || remained_time_ <= 0.0f) return;
    currentTime_ += Time::deltaTime();
    // Example: with a totalTime of 120, 109.5 seconds of play leave 10.5, so the label reads 0:10
    // and turns red; at 119.5 it reads 0:00 and the winner is chosen.
    remained_time_ = totalTime - currentTime_;
    if (timer) timer->text = CountdownText(remained_time_);
    if (!changed_color_ && remained_time_ < kCountdownRedBelow) {
        if (timer) timer->color = kCountdownRed;
        changed_color_ = true;
    }
    if (remained_time_ < kCountdownEnd) {
        ChooseWinner();
        timer_active_ = false;
    }
}

void DeathMatchController::AddToList(const std::string& new_name) {
    names.push_back(new_name);
    scores.push_back(0);
}

void DeathMatchController::AddKill(const std::string& name_) {
    // An unknown name is ignored, and of two equal names the first takes the kills.
    const auto it = std::find(names.begin(), names.end(), name_);
    if (it == names.end()) return;
    const auto index = static_cast<size_t>(it - names.begin());
    scores[index] += 1;
    Passed(static_cast<int>(index), scores[index]);
    UpdateScoreboard();
}

void DeathMatchController::AddPlayerKill() {
    playerScore_ += 1;
    Passed(kPlayerLeads, playerScore_);
    UpdateScoreboard();
}

// Scores grow by one at a time, so only the one who just scored can take the lead.
void DeathMatchController::Passed(int who, int score) {
    // A tie does not take the lead: against a leading 3, a rival's 3 changes nothing and a 4 does.
    if (score <= leaderScore_) return;
    leaderScore_ = score;
    // A leader who extends the lead raises the mark to beat but logs no event.
    if (who == leader_) return;
    leader_ = who;
    const bool player = who == kPlayerLeads;
    MatchEvents::Emit("leader", {{"name", player ? IdPool::playerName : names[static_cast<size_t>(who)]},
                                 {"score", score},
                                 {"player", player}});
}

void DeathMatchController::UpdateScoreboard() {
    // With no rivals max_element would return the end iterator, so bestScore_ keeps its value.
    if (!scores.empty()) bestScore_ = *std::max_element(scores.begin(), scores.end());
    UpdateUI();
}

void DeathMatchController::UpdateUI() {
    if (playerText) playerText->text = std::to_string(playerScore_);
    if (bestText) bestText->text = std::to_string(bestScore_);
    // A tie counts for the player, as in ChooseWinner.
    if (timerImage) timerImage->sprite = playerScore_ < bestScore_ ? baseSprite : bestSprite;
}

void DeathMatchController::ChooseWinner() {
    UpdateScoreboard();
    if (!gameController) {
        Log::Error("DeathMatchController: no match controller to declare the result");
        return;
    }
    if (playerScore_ < bestScore_) {
        gameController->LoseGame();
    } else {
        gameController->WinGame();
    }
}

void DeathMatchController::FinishTimer() {
    timer_active_ = false;
    if (timer) timer->color = Color::white;
}

int DeathMatchController::PlayerPlace() const {
    // Equal scores share a place: a player on 4 against 6, 4 and 2 has one rival above and is
    // second.
    return 1 + static_cast<int>(std::count_if(scores.begin(), scores.end(), [this](int s) { return s > playerScore_; }));
}

}  // namespace hf
