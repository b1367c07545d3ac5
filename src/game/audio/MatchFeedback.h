#pragma once
// The hero's own state told by ear: a heartbeat while health is low, the hiss of the gun locking
// up when it overheats, and a chime when the ultimate becomes ready. (Hits and kills sound from
// the bot's damage intake, see GameSounds::PlayerHit.) It also resets the announcer's kill count
// and calls "Fight!" when the hero first stands in the match.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class Player;

class MatchFeedback : public Component {
public:
    static constexpr float kLowHealth = 0.3f;         // share of full health
    static constexpr float kHeartbeatPeriod = 0.85f;  // seconds between beats

    Player* player = nullptr;

    struct Sensed {
        bool alive = false;
        float healthRatio = 1.0f;
        bool ultimateReady = false;
        bool overheated = false;
    };
    // The clips the new state calls for after `seconds` more of play; edges only, so a state
    // that holds sounds once (the heartbeat repeats every kHeartbeatPeriod while it lasts).
    std::vector<std::string_view> Sense(const Sensed& now, float seconds);

    void Start() override;
    void Update() override;

private:
    bool announcedFight_ = false;
    Sensed last_;
    float sinceBeat_ = kHeartbeatPeriod;
};

}  // namespace hf
