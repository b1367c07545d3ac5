#pragma once
// Exact overlap of a sphere with a sphere, a box, a capsule or a compound of those, without
// Bullet's general narrow phase. Internal.
//
// A trigger pair's narrow phase asks only "do they touch?"; for a sphere that is one distance
// to a point, a box or a segment, where GJK with EPA (a deep overlap, say a bot standing in a
// poison cloud) costs hundreds of times more. The shapes' margins are part of their size here as
// in Bullet (a box's half extents include its margin, a sphere's margin is its radius).
#include <optional>

class btCollisionObject;

namespace hf::bt {

// Whether `a` and `b` touch (distance zero or overlapping), when one of them is a sphere and
// the other a shape covered above; nothing when the pair needs the general narrow phase.
std::optional<bool> SphereTouches(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace hf::bt
