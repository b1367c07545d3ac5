#pragma once
// A capture zone in a team deathmatch map: once a second, the side with more members inside
// (blue bots and the player against red bots) gets one point in the match controller's score,
// and the controller checks for the end of the match. Once the match has ended it scores no
// more: the team scores stay as the result declared them, and so do this zone's own tallies
// (bluePoints, redPoints) and its events.
//
// A member eliminated inside the zone switches its collider off, which reports no leave, so
// each check first counts out every listed member whose collider is no longer in play (a dead
// bot's hit volume, the dead player's body) or has come back since as a new presence (a body
// that respawned between two checks). A returned body that walks in again is counted once.
//
// Event log: "zone_control" when the side that scores changes ("Blue", "Red" or "none", with
// the members inside), "zone_points" when a side's hold ends or the match does (the points of
// that hold and the side's zone total). Main thread only.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Collider;
class GameController;
class ZoneDisplay;

class ConquerManager : public Component {
public:
    static constexpr float kInterval = 1.0f;  // seconds between two checks

    int bluePlayers = 0;
    int redPlayers = 0;
    // Scene values, both optional: the match controller (to stop the zone's tallies at the
    // result) and the HUD display of the zone.
    GameController* controller = nullptr;
    ZoneDisplay* display = nullptr;

    enum class Side { None, Blue, Red };

    // Counts out the eliminated members, scores the side with more members, raises the
    // controller's check and starts the next wait.
    void CheckPlayers();

    // Points this zone gave each side while the match ran.
    int bluePoints() const { return bluePoints_; }
    int redPoints() const { return redPoints_; }
    // The side that scored at the last check.
    Side holder() const { return holder_; }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // A collider inside, and the presence (Collider::registrations) it entered with.
    struct Member {
        Ref<Collider> collider;
        uint32_t presence = 0;
    };

    Routine Tick();
    void CountOutEliminated();
    void Score(Side side);
    void ChangeHolder(Side side);
    void EndHold();
    bool MatchRuns() const;
    void Show();
    // The side list of a tag, or null for any other tag.
    std::vector<Member>* SideOf(const Collider& other);
    int& CountOf(const std::vector<Member>* side);

    std::vector<Member> blueInside_;
    std::vector<Member> redInside_;
    int bluePoints_ = 0;
    int redPoints_ = 0;
    Side holder_ = Side::None;
    int holdPoints_ = 0;
    bool ended_ = false;
    RoutineHandle tick_;
};

}  // namespace hf
