/*
 * Turns trigger entries and exits into a once-a-second score for the side holding the zone. The
 * trigger callbacks keep one member list per side, and each change to a list changes its public
 * count with it. CheckPlayers compares those counts, adds the point to GameController's static
 * scores and to the zone's own tallies, then starts the next wait. It has to drop stale members
 * before comparing, and close the old hold before the new side scores.
 */
#include "game/match/ConquerManager.h"

#include <algorithm>

#include "game/audio/Announcer.h"
#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/match/Tags.h"
#include "game/match/ZoneDisplay.h"
#include "platform/physics/Collider.h"

namespace hf {
namespace {

const char* NameOf(ConquerManager::Side side) {
    switch (side) {
        case ConquerManager::Side::Blue: return "Blue";
        case ConquerManager::Side::Red: return "Red";
        case ConquerManager::Side::None: break;
    }
    return "none";
}

}  // namespace

void ConquerManager::Start() {
    Show();
    RestartRoutine(tick_, Tick());
}

// Waits only once: the repetition comes from CheckPlayers starting Tick again as its last step, so
// an early return there would end the checks.
Routine ConquerManager::Tick() {
    co_await wait(kInterval);
    CheckPlayers();
}

void ConquerManager::CheckPlayers() {
    CountOutEliminated();
    // Only the majority matters, not its size: 3 against 1 earns one point, while 2 against 2
    // gives None and no point.
    const Side side = bluePlayers > redPlayers ? Side::Blue : (redPlayers > bluePlayers ? Side::Red : Side::None);
    if (!MatchRuns()) {
        // The match is over: the hold in progress ends with it, and nothing more is tallied.
        if (!ended_) EndHold();
        ended_ = true;
    } else if (side != holder_) {
        ChangeHolder(side);
    }
    Score(side);
    GameController::updateScores = true;
    Show();
    RestartRoutine(tick_, Tick());
}

void ConquerManager::Score(Side side) {
    // After the result the team scores stay as it declared them.
    if (side == Side::None || ended_) return;
    (side == Side::Blue ? GameController::blueScore : GameController::redScore) += 1;
    (side == Side::Blue ? bluePoints_ : redPoints_) += 1;
    holdPoints_ += 1;
}

void ConquerManager::ChangeHolder(Side side) {
    // Must run before holder_ changes, because the event takes its side and total from holder_. If
    // Blue held for 4 points and Red takes over, this reports Blue with 4, and Red's first point
    // then makes holdPoints_ 1.
    EndHold();
    holder_ = side;
    if (side != Side::None) Announcer::Say("zone_captured");
    MatchEvents::Emit("zone_control", {{"side", NameOf(side)}, {"blue", bluePlayers}, {"red", redPlayers}});
}

void ConquerManager::EndHold() {
    if (holdPoints_ > 0) {
        MatchEvents::Emit("zone_points", {{"side", NameOf(holder_)},
                                          {"points", holdPoints_},
                                          {"total", holder_ == Side::Blue ? bluePoints_ : redPoints_}});
    }
    holdPoints_ = 0;
}

// Without a controller the match counts as running, so ended_ is never set.
bool ConquerManager::MatchRuns() const { return !controller || controller->active; }

void ConquerManager::Show() {
    if (display) display->Refresh(bluePlayers, redPlayers);
}

void ConquerManager::CountOutEliminated() {
    // Gone from play, or back as a new presence that has not entered since.
    const auto gone = [](const Member& m) {
        // A body that entered with presence 3 and now reads 4 is gone, even though it is
        // registered again.
        return !m.collider || !m.collider->registered() || m.collider->registrations() != m.presence;
    };
    bluePlayers -= static_cast<int>(std::erase_if(blueInside_, gone));
    redPlayers -= static_cast<int>(std::erase_if(redInside_, gone));
}

std::vector<ConquerManager::Member>* ConquerManager::SideOf(const Collider& other) {
    if (other.CompareTag(tags::Blue) || other.CompareTag(tags::Player)) return &blueInside_;
    if (other.CompareTag(tags::Red)) return &redInside_;
    return nullptr;
}

// Compares addresses, so null would select the red count; callers rule it out first.
int& ConquerManager::CountOf(const std::vector<Member>* side) {
    return side == &blueInside_ ? bluePlayers : redPlayers;
}

void ConquerManager::OnTriggerEnter(Collider& other) {
    std::vector<Member>* side = SideOf(other);
    if (!side) return;
    // A second entry for one collider would count it twice, and its exit would remove only one.
    const auto it = std::find_if(side->begin(), side->end(), [&](const Member& m) { return m.collider.Get() == &other; });
    if (it != side->end()) {
        // Died inside and came back in before a check counted it out: still one member.
        it->presence = other.registrations();
        return;
    }
    side->push_back({Ref<Collider>(&other), other.registrations()});
    CountOf(side) += 1;
    Show();
}

void ConquerManager::OnTriggerExit(Collider& other) {
    std::vector<Member>* side = SideOf(other);
    if (!side) return;
    const auto it = std::find_if(side->begin(), side->end(), [&](const Member& m) { return m.collider.Get() == &other; });
    // Already counted out at its elimination.
    if (it == side->end()) return;
    side->erase(it);
    CountOf(side) -= 1;
    Show();
}

}  // namespace hf
