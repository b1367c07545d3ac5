#pragma once
// The payload of the train mode. Its trigger volume counts the blue side (blue bots and the
// player) and the red bots inside it; every `checkTime` seconds it sets its speed from the blue
// count minus the red count (times `speed`, bounded by `maxSpeed`) and rolls along its own
// forward axis, which must point to world +z: the blue side pushes it toward +z, the red side
// back. Progress is measured on world z: `dif` = start z - current z, so blue progress makes it
// negative. A side wins at the first check past roadLength - 0.2 from the start; the panel's
// countdown decides otherwise.
//
// A participant's collider switched off at its death reports no leave: CheckEnemy and
// CheckPlayer count such participants out. Main thread only.
//
// Event log, at checks only: "train_start" (it starts to roll: direction "forward" toward +z or
// "back", speed, the counts inside and its position), "train_stop", "train_reverse", and
// "train_mark" each time it passes a multiple of kMarkEvery units from its start, either way
// (mark: the signed position, positive toward +z). The first result writes "train_end": the
// winning side, how ("track_end" or "countdown") and where the payload stands.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class TrainPanel;
class Transform;

class Train : public Component {
public:
    // Participants inside the volume, reset at each payload start.
    static inline int blue = 0;
    static inline int red = 0;

    // How close to either end (units) counts as having arrived.
    static constexpr float kEndMargin = 0.2f;
    // Units between two distance marks of the event log.
    static constexpr float kMarkEvery = 10.0f;

    TrainPanel* panel = nullptr;
    bool active = false;
    bool debugMode = false;
    float startPos = 0.0f;  // world z at start-up
    float checkTime = 1.0f;  // seconds between checks
    float speed = 1.0f;      // per participant of majority
    float maxSpeed = 1.5f;
    float moveSpeed = 1.0f;  // movement per second per unit of speed
    float roadLength = 50.0f;
    std::vector<Ref<GameObject>> redPlayers;
    std::vector<Ref<GameObject>> bluePlayers;
    Transform* trainTransform = nullptr;  // where bots in this mode gather

    void CheckPlayers();
    // A bot of this mode was eliminated: it leaves its side's count if it was inside.
    void CheckEnemy(GameObject& obj, bool red_);
    // The player died: it leaves the blue count if it was inside.
    void CheckPlayer();
    void BlueTeamWins();
    void RedTeamWins();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float dif() const { return dif_; }
    float direction() const { return direction_; }
    bool playerIn() const { return playerIn_; }
    // Units the payload stands ahead of its start toward +z (negative: behind).
    float position() const;

private:
    void LogMovement(float previousDirection) const;
    void LogMarks(float from, float to) const;
    void LogEnd(const char* winner) const;

    float dif_ = 0.0f;
    float time_ = 0.0f;
    float direction_ = 0.0f;
    float move_ = 0.0f;
    bool playerIn_ = false;
    float checkedPosition_ = 0.0f;  // position at the last check
};

}  // namespace hf
