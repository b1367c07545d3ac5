#pragma once
// Keeps one pickup at its spawn point: `time` seconds after it starts, and again `time` seconds
// after each collection (Pickups::PickedUp restarts the timer), it places one of its templates
// at `spawnPoint`. The template is drawn from all but the last one in the list (a single
// template is always used).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace hf {

class Transform;

class TimedProp : public Component {
public:
    std::vector<Prefab> props;
    int time = 20;  // seconds
    Ref<Transform> spawnPoint;

    // Restarts the spawn timer (a pending spawn is cancelled first).
    void StartNewTimer();
    void SpawnProp();

    void Start() override;

    // The pickup placed last, empty once it is collected.
    GameObject* current() const { return current_.Get(); }

private:
    Routine SpawnTimer();
    RoutineHandle timer_;
    Ref<GameObject> current_;
};

}  // namespace hf
