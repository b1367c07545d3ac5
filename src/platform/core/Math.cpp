/*
 * Implements the rotation, scalar and vector helpers on top of GLM. Angles come in and go out in
 * degrees and become radians only around the GLM and trigonometry calls. Directions too short to
 * normalize yield a neutral result such as identity, zero or an angle of 0 instead of a division
 * by zero. The Lerp, Slerp and Ease functions clamp their fraction to 0..1, so they stop at the
 * target.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace Quat {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vec3::right);
    const Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vec3::up);
    const Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vec3::forward);
    // The rightmost factor acts first: roll, then pitch, then yaw. ToEuler depends on this order.
    return qy * qx * qz;
}

// fmod keeps the sign, so -90 becomes 270. Results within 1e-4 of a full turn snap to 0, so
// rounding noise around zero does not read as almost 360.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    // In Ry * Rx * Rz this element is -sin(x). Rounding can push it slightly past 1, where asin
    // would return NaN, hence the clamp.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // The limit lies at a pitch of about 89.74 degrees. Beyond it cos(x), a factor of both atan2
    // arguments for yaw and for roll, is too close to zero to give reliable angles.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw share an axis, put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identity;
    const Vector3 z = forward / len;
    // The operand order matters: up (0,1,0) cross forward (0,0,1) gives +X, the right vector.
    // Swapping them would mirror the basis.
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right vector.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3::up : Vec3::forward, z);
    }
    x = glm::normalize(x);
    // Already unit length, since z and x are perpendicular unit vectors. This is the given up with
    // its part along forward removed.
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the result
    // stays within 0..180. The upper bound keeps acos in its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // Turns the step limit into a fraction: 90 degrees apart with a limit of 30 gives 1/3. The
    // early return above keeps a zero angle out of the division.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec3::Normalized(from);
    const Vector3 b = Vec3::Normalized(to);
    // glm::rotation expects unit vectors, and Normalized returns zero for an input that is too
    // short.
    if (glm::length(a) < 1e-6f || glm::length(b) < 1e-6f) return identity;
    return glm::rotation(a, b);
}

}  // namespace Quat

namespace Mathf {
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// From 350 to 10 the raw difference is -340, which becomes +20. Exactly -180 becomes +180, so a
// half turn has one result.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Ease(float current, float target, float rate, float dt) {
    return current + (target - current) * Clamp01(rate * dt);
}
bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below that, where a
    // relative one would shrink toward nothing.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
}  // namespace Mathf

namespace Vec3 {
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }
Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : zero;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-6f) return target;
    return current + d / len * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const Vector3 n = Normalized(normal);
    return v - n * glm::dot(v, n);
}
float Angle(const Vector3& a, const Vector3& b) {
    const Vector3 na = Normalized(a);
    const Vector3 nb = Normalized(b);
    // Normalized returns length 1 or 0, so 0.5 simply separates usable directions from zero ones.
    if (glm::length(na) < 0.5f || glm::length(nb) < 0.5f) return 0.0f;
    return std::acos(Mathf::Clamp(glm::dot(na, nb), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    const float angle = Angle(a, b);
    // The cross product supplies the sign: forward to right around up gives +90, matching positive
    // yaw.
    return glm::dot(axis, glm::cross(a, b)) < 0.0f ? -angle : angle;
}
Vector3 Ease(const Vector3& current, const Vector3& target, float rate, float dt) {
    return current + (target - current) * Mathf::Clamp01(rate * dt);
}
}  // namespace Vec3

}  // namespace hf
