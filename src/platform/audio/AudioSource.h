#pragma once
// A sound emitter on a GameObject. It plays from its object's Transform and follows it while it
// plays; every field is read again each frame, so a change is heard at once.
//
//   clip          what Play plays; an empty clip plays nothing
//   volume        0..1, linear (clamped when mixed)
//   pitch         playback rate, 0.05..3 (clamped when mixed); 2 is an octave up and twice as fast
//   loop          the clip started by Play repeats until Stop
//   spatialBlend  0 = 2D (same loudness everywhere, centred), 1 = 3D (distance roll-off and
//                 panning toward the source), values between mix the two
//   minDistance   3D: full volume up to this distance, then minDistance / distance
//   maxDistance   3D: no further drop beyond this distance
//   mute          keeps playing, heard at 0
//   playOnAwake   Play each time the source becomes enabled and active
//   outputGroup   mixer group the sound goes through ("SFX" by default; see AudioMixer)
//
// Sounds need the engine's AudioService; without one every call does nothing. Disabling the
// source, deactivating or destroying its object, or unloading its scene stops all its sounds.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hf {

class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool mute = false;
    bool playOnAwake = false;
    std::string outputGroup = "SFX";

    // Starts `clip` from the beginning, replacing what Play started before. One-shots go on.
    void Play();
    // Stops what Play started. One-shots play out.
    void Stop();
    // Plays `clip` once from this source, at volume × volumeScale, on top of anything playing.
    // Subject to the service's voice limit.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Whether what Play started is still sounding.
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;

    // A one-shot at a fixed point, tied to no object: it plays out even if the caller is
    // destroyed, and ends with the scene. spatialBlend 1 rolls off from minDistance; 0 plays it
    // as 2D (the position is then only remembered). Returns whether it started (false without
    // a clip or an audio service, or when the voice limit turned it away).
    static bool PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1.0f,
                                std::string_view group = "SFX", float spatialBlend = 1.0f,
                                float minDistance = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t mainVoice_ = 0;
};

}  // namespace hf
