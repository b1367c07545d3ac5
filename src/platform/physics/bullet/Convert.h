/*
 * Copies values component by component between the two libraries' types, without scaling or axis
 * changes.
 */
#pragma once
// Conversions between engine math and Bullet math. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Math.h"

namespace hf::bt {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToHf(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// The engine's constructor takes w first and Bullet's takes it last: identity is (1, 0, 0, 0) here
// and (0, 0, 0, 1) there.
inline Quaternion ToHf(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline btTransform MakeTransform(const Vector3& origin, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(origin));
}

}  // namespace hf::bt
