#pragma once
// The waypoints bots roam between. The spawner hands it to every bot; a bot picks one
// uniformly at random for each new destination.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hf {

class MapPoints : public Component {
public:
    std::vector<Ref<Transform>> points;

    // A point drawn uniformly, or null when the list is empty (or the drawn point is gone).
    Transform* RandomPoint() const;
};

}  // namespace hf
