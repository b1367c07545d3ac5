#pragma once
// A capture zone in a team deathmatch map: once a second, the side with more members inside
// (blue bots and the player against red bots) gets one point in the match controller's score,
// and the controller checks for the end of the match. It scores for the whole life of the
// scene; after the match has ended the controller ignores the points.
//
// A member eliminated inside the zone switches its collider off, which reports no leave, so
// each check first counts out every listed member whose collider is no longer in play (a dead
// bot's hit volume, the dead player's body).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Collider;

class ConquerManager : public Component {
public:
    static constexpr float kInterval = 1.0f;  // seconds between two checks

    int bluePlayers = 0;
    int redPlayers = 0;

    // Counts out the eliminated members, scores the side with more members, raises the
    // controller's check and starts the next wait.
    void CheckPlayers();

    // Points this zone gave each side.
    int bluePoints() const { return bluePoints_; }
    int redPoints() const { return redPoints_; }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine Tick();
    void CountOutEliminated();
    // The side list of a tag, or null for any other tag.
    std::vector<Ref<Collider>>* SideOf(const Collider& other);

    std::vector<Ref<Collider>> blueInside_;
    std::vector<Ref<Collider>> redInside_;
    int bluePoints_ = 0;
    int redPoints_ = 0;
    RoutineHandle tick_;
};

}  // namespace hf
