/*
 * Answers whether a sphere touches another shape by comparing squared distances, which avoids
 * square roots. SphereTouches finds which object is the sphere and hands its centre and radius to
 * Touches, which reduces the other shape to a point, a box or a segment and calls itself for the
 * children of a compound. An empty result means "not decided here", which is different from false,
 * so callers must check for it first.
 */
#include "platform/physics/bullet/SphereOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace hf::bt {
namespace {

// Squared distance from `p` to the segment from `a` to `b`.
btScalar SegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // Clamping keeps the nearest point between the ends. A capsule without a cylinder part has a
    // segment of zero length, so `a` is used instead of dividing by zero.
    const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return (a + ab * t - p).length2();
}

// The sphere of radius r at world point c against `shape` placed at `at`.
std::optional<bool> Touches(const btVector3& c, btScalar r, const btCollisionShape& shape, const btTransform& at) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar sum = r + static_cast<const btSphereShape&>(shape).getRadius();
            return (at.getOrigin() - c).length2() <= sum * sum;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // In the box's own frame the nearest point is a clamp per axis. With half extents 1, a
            // centre at (2, 0, 0) clamps to (1, 0, 0), so a radius of 1 just touches. A centre
            // inside the box clamps to itself and gives distance zero.
            const btVector3 local = at.invXform(c);
            const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                                    std::clamp(local.z(), -half.z(), half.z()));
            return (local - nearest).length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 end(0, 0, 0);
            // The segment joins the cap centres; the capsule's radius is added to the sphere's
            // below.
            end[capsule.getUpAxis()] = capsule.getHalfHeight();
            const btScalar sum = r + capsule.getRadius();
            return SegmentDistance2(at.invXform(c), -end, end) <= sum * sum;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool any = false;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const auto touch = Touches(c, r, *compound.getChildShape(i), at * compound.getChildTransform(i));
                // One child of an unsupported type leaves the whole compound undecided, even when
                // an earlier child touched. A compound without children touches nothing.
                if (!touch) return std::nullopt;
                any = any || *touch;
            }
            return any;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<bool> SphereTouches(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionObject* sphere = &a;
    const btCollisionObject* other = &b;
    // After the swap `sphere` may still not be one, when neither object is; the next check catches
    // that.
    if (a.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) std::swap(sphere, other);
    if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btScalar r = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
    return Touches(sphere->getWorldTransform().getOrigin(), r, *other->getCollisionShape(), other->getWorldTransform());
}

}  // namespace hf::bt
