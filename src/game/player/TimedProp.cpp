/*
 * Waits once, places one pickup and stops; nothing here loops, so a further spawn needs another
 * StartNewTimer call, which the pickup can reach through the manager pointer it is given.
 */
#include "game/player/TimedProp.h"

#include "game/player/Pickups.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace hf {

void TimedProp::Start() { StartNewTimer(); }

void TimedProp::StartNewTimer() { RestartRoutine(timer_, SpawnTimer()); }

Routine TimedProp::SpawnTimer() {
    co_await wait(static_cast<float>(time));
    SpawnProp();
}

void TimedProp::SpawnProp() {
    if (props.empty()) {
        Log::Error("TimedProp: no pickup templates");
        // No timer is left running after this return.
        return;
    }
    const int count = static_cast<int>(props.size());
    const int index = count > 1 ? Random::Range(0, count - 1) : 0;
    const Vector3 at = spawnPoint ? spawnPoint->position() : transform().position();
    GameObject& made = Instantiate(props[static_cast<size_t>(index)], at, Quat::identity);
    if (auto* pickup = made.GetComponent<Pickups>()) {
        pickup->manager = this;
    } else {
        Log::Error("TimedProp: template " + props[static_cast<size_t>(index)].name + " has no Pickups");
    }
    // Recorded even for a template without Pickups, which gets no link back to this object.
    current_ = &made;
}

}  // namespace hf
