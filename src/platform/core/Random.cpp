/*
 * Draws all its values from one process-wide PCG32 state: NextUInt takes 32 bits, and the range,
 * circle and sphere methods shape them. Each draw moves that state on, so a repeatable run needs
 * the same sequence of calls as well as the same seed. An empty integer range takes no draw, while
 * the rejection loops take a varying number.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace hf {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint64_t seed = 0;

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    void Seed(uint64_t s) {
        seed = s;
        state = 0;
        // The increment must be odd for the full period: seed 0 gives 1, seed 5 gives 11.
        inc = (s << 1u) | 1u;
        Next();
        state += s;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 gen = [] {
        Pcg32 g;
        g.Seed(0);
        return g;
    }();
    return gen;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::seed() { return Gen().seed; }
uint32_t Random::NextUInt() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the full int range spans 4294967295 and would overflow
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    if (span > 0xffffffffULL) {
        // Wider than 32 bits: combine two draws.
        uint64_t r = (static_cast<uint64_t>(NextUInt()) << 32u) | NextUInt();
        return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
    }
    const auto range = static_cast<uint32_t>(span);
    // Rejection sampling keeps the draw unbiased.
    const uint32_t threshold = static_cast<uint32_t>(-range) % range;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % range));
}

float Random::Range(float min, float max) {
    const double t = static_cast<double>(NextUInt()) / 4294967295.0;  // [0, 1], both ends
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return static_cast<float>(v);
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        // A point almost at the centre is drawn again, since its length is too small to divide by.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace hf
