#pragma once
// Pure functions of the audio mix: decibels, the volume-level taper, distance roll-off, the
// 2D/3D blend and panning. The audio service and both backends rely on these, so a test can
// check the numbers without any device.
#include "platform/core/Math.h"

namespace hf::AudioMath {

// Fader range in decibels: at or below kSilenceDb a fader is silent; above kMaxDb it is clamped.
inline constexpr float kSilenceDb = -80.0f;
inline constexpr float kMaxDb = 20.0f;
// Top of the volume-level scale (see LevelToDb).
inline constexpr float kMaxLevel = 10.0f;

// Linear amplitude of a fader setting; 0 at or below kSilenceDb, at most 10 (+20 dB).
float DbToGain(float decibels);
// Decibels of a linear amplitude; kSilenceDb for 0 or less.
float GainToDb(float gain);

// The player-facing volume level 0..10 as a fader setting. The taper is quadratic in amplitude,
// gain = (level / 10)^2, i.e. dB = 40 * log10(level / 10), which sounds evenly spaced on a slider:
// 10 -> 0 dB, 7 -> -6.2 dB, 5 -> -12 dB, 1 -> -40 dB; 0.1 and below is silent. Levels outside
// 0..10 are clamped.
float LevelToDb(float level);
// Inverse of LevelToDb; 0 for a silent fader.
float DbToLevel(float decibels);

// Roll-off of a 3D sound with distance: 1 within minDistance, minDistance / distance beyond it,
// and no further drop past maxDistance (inverse distance, clamped). minDistance is taken as at
// least 0.01; a maxDistance below minDistance is taken as minDistance.
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

// Gain from the spatial blend: 0 (2D) ignores distance, 1 (3D) applies the attenuation fully,
// values between mix the two linearly. The blend is clamped to 0..1.
float SpatialGain(float spatialBlend, float attenuation);

// Direction a sound is panned to, in the listener's own frame (+X right, +Y up, +Z forward):
// a unit vector, or zero for "no direction" (centred in both ears). A 2D sound (blend 0) and a
// sound at the listener's own position are centred; blend 1 takes the true direction of
// `listenerLocalOffset`; between, the direction swings from straight ahead (which a stereo mix
// also hears as centred) toward it.
Vector3 PanDirection(const Vector3& listenerLocalOffset, float spatialBlend);

}  // namespace hf::AudioMath
