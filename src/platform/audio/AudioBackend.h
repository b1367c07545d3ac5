#pragma once
// Where voices end up: a sound device (OpenAlBackend) or nowhere (SilentAudioBackend). The
// audio service does all the mixing arithmetic (group faders, distance, spatial blend, panning)
// and hands each voice its final gain, pitch and direction, so every backend plays the same mix.
// Main thread only.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace hf {

// A backend's name for one playing voice; 0 is never used.
using VoiceHandle = uint32_t;

struct VoiceOutput {
    float gain = 1.0f;   // final linear amplitude, 0 or more
    float pitch = 1.0f;  // playback rate
    // Listener-local direction to pan to (+X right, +Y up, +Z forward), unit length, or zero
    // for centred (2D).
    Vector3 direction{0.0f};
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    // True when nothing reaches a speaker.
    virtual bool silent() const = 0;

    // Starts `clip` from its first sample. 0 when no voice can be had (the caller drops the sound).
    virtual VoiceHandle Start(const AudioClip& clip, const VoiceOutput& output) = 0;
    // New gain, pitch, direction or loop flag for a playing voice.
    virtual void Update(VoiceHandle voice, const VoiceOutput& output) = 0;
    // Stops and forgets a voice; unknown handles are ignored.
    virtual void Stop(VoiceHandle voice) = 0;
    // Seconds into the clip (wrapping for a loop); 0 for unknown handles.
    virtual double PlaybackTime(VoiceHandle voice) const = 0;
    // True once a voice that does not loop has played to its end (and for unknown handles).
    virtual bool IsFinished(VoiceHandle voice) const = 0;
    // Called once a frame with the frame's unscaled seconds, for backends whose clock is not a
    // device. Voices started since the last call do not advance yet: they began this frame.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace hf
