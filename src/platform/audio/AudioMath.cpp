/*
 * Converts between decibels, amplitude and slider level, and turns distance and blend into a gain
 * and a pan direction.
 */
#include "platform/audio/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace hf::AudioMath {

float DbToGain(float decibels) {
    if (!(decibels > kSilenceDb)) return 0.0f;  // also catches NaN
    // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, and 30 is capped to 20,
    // which gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

float GainToDb(float gain) {
    if (!(gain > 0.0f)) return kSilenceDb;
    return std::clamp(20.0f * std::log10(gain), kSilenceDb, kMaxDb);
}

float LevelToDb(float level) {
    if (!(level > 0.0f)) return kSilenceDb;
    const float fraction = std::min(level, kMaxLevel) / kMaxLevel;
    return std::max(40.0f * std::log10(fraction), kSilenceDb);
}

float DbToLevel(float decibels) {
    if (!(decibels > kSilenceDb)) return 0.0f;
    return std::min(kMaxLevel * std::pow(10.0f, decibels / 40.0f), kMaxLevel);
}

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, 0.01f);
    const float hi = std::max(maxDistance, lo);
    // A distance that is not finite counts as the far limit. With limits 2 and 10, distance 5
    // gives 0.4 and 50 gives 0.2.
    const float d = std::clamp(std::isfinite(distance) ? distance : hi, lo, hi);
    return lo / d;
}

float SpatialGain(float spatialBlend, float attenuation) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Attenuation 0.4 at blend 0.5 gives 1 - 0.6 * 0.5 = 0.7.
    return 1.0f + (std::clamp(attenuation, 0.0f, 1.0f) - 1.0f) * blend;
}

Vector3 PanDirection(const Vector3& listenerLocalOffset, float spatialBlend) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const float length = glm::length(listenerLocalOffset);
    if (blend <= 0.0f || !(length > 1e-4f)) return Vec3::zero;
    const Vector3 toward = listenerLocalOffset / length;
    // A sound to the right at blend 0.5 mixes to (0.5, 0, 0.5), normalised to about (0.71, 0,
    // 0.71).
    const Vector3 mixed = Vec3::forward + (toward - Vec3::forward) * blend;
    const float mixedLength = glm::length(mixed);
    // Straight behind at half blend the swing passes through the centre.
    return mixedLength > 1e-4f ? mixed / mixedLength : Vec3::zero;
}

}  // namespace hf::AudioMath
