/*
 * Draws one waypoint by random index, answering null for an empty list before any draw.
 */
#include "game/match/MapPoints.h"

#include "platform/core/Random.h"

namespace hf {

Transform* MapPoints::RandomPoint() const {
    if (points.empty()) return nullptr;
    const int index = Random::Range(0, static_cast<int>(points.size()));
    return points[static_cast<size_t>(index)].Get();
}

}  // namespace hf
