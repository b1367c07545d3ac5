#pragma once
// The engine's one seeded random generator (PCG32), so a headless run is reproducible from
// its seed on every platform. Integer ranges exclude the upper bound; real ranges include both.
#include <cstdint>

#include "platform/core/Math.h"

namespace hf {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform real in [min, max], both ends reachable.
    static float Range(float min, float max);
    // Uniform real in [0, 1].
    static float value();

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    static uint32_t NextUInt();
};

}  // namespace hf
