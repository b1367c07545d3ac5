/*
 * Turns who stands around the payload into its motion and, in the end, into a match result.
 * Trigger enter and exit keep the side counts, a timed check in Update turns their difference into
 * a velocity, and the frames between checks apply that velocity unchanged. The check also feeds
 * the panel and the event log, then tests both ends of the road. Once a side has won, `active`
 * goes false and the payload neither checks nor moves until Start runs again.
 */
#include "game/match/Train.h"

#include <algorithm>
#include <cmath>

#include "game/audio/Announcer.h"
#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/match/Tags.h"
#include "game/match/TrainPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace hf {
namespace {

// Matches by object address and erases one entry at most. The result tells the caller whether the
// object was listed, which CheckEnemy needs before it lowers a count.
bool Remove(std::vector<Ref<GameObject>>& list, const GameObject& obj) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == &obj; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void Train::Start() {
    startPos = transform().position().z;
    checkedPosition_ = 0.0f;
    // The counts are static and outlive the component, so without this reset a new match would
    // begin with the participants of the last one.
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
    // The check comes before the move, so a new velocity applies in the same frame. `active` is
    // tested again below because the check may just have ended the match.
    if (time_ >= checkTime) {
        CheckPlayers();
        time_ = 0.0f;
    }
    if (active) transform().SetPosition(transform().position() + transform().forward() * (move_ * dt));
}

void Train::CheckPlayers() {
    if (debugMode) Log::Info("blue : " + std::to_string(blue) + " red : " + std::to_string(red));
    const float previousDirection = direction_;
    // With the defaults, 3 blue against 1 red gives 2, clamped to 1.5, so the payload rolls 1.5
    // units a second. Equal counts give 0 and it stands still.
    direction_ = std::clamp(speed * static_cast<float>(blue - red), -maxSpeed, maxSpeed);
    move_ = direction_ * moveSpeed;
    dif_ = startPos - transform().position().z;
    // Needs the position of the previous check, so it must run before `checkedPosition_` is
    // overwritten.
    LogMarks(checkedPosition_, -dif_);
    checkedPosition_ = -dif_;
    LogMovement(previousDirection);
    // Called when the player's side gets the payload rolling their way.
    if (direction_ > 0.0f && previousDirection <= 0.0f) Announcer::Say("payload_moving");
    if (panel) panel->UpdatePos(dif_);
    // On a road of 50 units red wins once `dif_` is above 49.8 and blue once it is below -49.8.
    if (dif_ > roadLength - kEndMargin) RedTeamWins();
    if (dif_ < kEndMargin - roadLength) BlueTeamWins();
}

// A bot that dies outside the volume is not in the list, so the count stays as it is.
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

float Train::position() const { return transform().position().z - startPos; }

void Train::LogMovement(float previousDirection) const {
    // Majorities of 2 and 3 both clamp to 1.5 by default, so going from one to the other logs
    // nothing.
    if (direction_ == previousDirection) return;
    const char* type = "train_reverse";
    if (direction_ == 0.0f) {
        MatchEvents::Emit("train_stop", {{"blue", blue}, {"red", red}, {"position", position()}});
        return;
    }
    if (previousDirection == 0.0f) {
        type = "train_start";
    } else if ((direction_ > 0.0f) == (previousDirection > 0.0f)) {
        return;  // faster or slower, the same way
    }
    MatchEvents::Emit(type, {{"direction", direction_ > 0.0f ? "forward" : "back"},
                             {"speed", std::fabs(direction_)},
                             {"blue", blue},
                             {"red", red},
                             {"position", position()}});
}

// Every non-zero multiple of kMarkEvery passed on the way from `from` to `to`.
void Train::LogMarks(float from, float to) const {
    if (to > from) {
        const int last = static_cast<int>(std::floor(to / kMarkEvery));
        // From 9 to 21 this runs m = 1 and 2, giving marks 10 and 20. A mark landed on exactly is
        // logged at that check and, as the start is floor + 1, not again at the next.
        for (int m = static_cast<int>(std::floor(from / kMarkEvery)) + 1; m <= last; ++m) {
            if (m != 0) MatchEvents::Emit("train_mark", {{"mark", m * static_cast<int>(kMarkEvery)}, {"direction", "forward"}});
        }
    } else if (to < from) {
        const int last = static_cast<int>(std::ceil(to / kMarkEvery));
        for (int m = static_cast<int>(std::ceil(from / kMarkEvery)) - 1; m >= last; --m) {
            if (m != 0) MatchEvents::Emit("train_mark", {{"mark", m * static_cast<int>(kMarkEvery)}, {"direction", "back"}});
        }
    }
}

void Train::LogEnd(const char* winner) const {
    // Both win methods call this before clearing `active`, so only the first result is logged.
    if (!active) return;
    const bool atEnd = std::fabs(dif_) > roadLength - kEndMargin;
    MatchEvents::Emit("train_end", {{"winner", winner}, {"by", atEnd ? "track_end" : "countdown"}, {"position", position()}});
}

// The `active` test lets the game controller hear of one result only, even if the other side's
// method is called later.
void Train::BlueTeamWins() {
    LogEnd("Blue");
    if (active && panel && panel->gameController) panel->gameController->WinGame();
    if (panel) panel->FinishTimer();
    active = false;
}

void Train::RedTeamWins() {
    LogEnd("Red");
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
        // The player is counted with blue but not put in `bluePlayers`; `playerIn_` remembers it
        // for CheckPlayer instead.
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
