#pragma once
// Voices on OpenAL Soft. Each voice is an OpenAL source placed relative to the listener with
// distance attenuation switched off: the audio service has already worked out gain and
// direction, OpenAL only resamples, pans and mixes. Clips are uploaded once as 16-bit buffers
// and kept until the backend goes.
//
// Two ways to open one: on an output device (OpenAL mixes on its own thread and the sound
// reaches the speakers), or as a loopback device that mixes only when Render is called (tests
// and offline checks; no thread, no device). The OpenAL headers stay inside the .cpp.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace hf {

class OpenAlBackend final : public AudioBackend {
public:
    // At most this many voices at once (OpenAL Soft offers 256 mono sources by default).
    static constexpr int kMaxSources = 64;

    // Opens the named output device ("" for the default one). Null when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> OpenDevice(const std::string& deviceName = "");
    // Opens a loopback device mixing stereo float frames at `sampleRate`. Null when the OpenAL
    // library lacks the loopback extension.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate = 44100);

    ~OpenAlBackend() override;

    std::string name() const override;
    bool silent() const override { return false; }
    VoiceHandle Start(const AudioClip& clip, const VoiceOutput& output) override;
    void Update(VoiceHandle voice, const VoiceOutput& output) override;
    void Stop(VoiceHandle voice) override;
    double PlaybackTime(VoiceHandle voice) const override;
    bool IsFinished(VoiceHandle voice) const override;

    // Loopback only: mixes `frames` stereo frames (left, right interleaved) into `out`, which
    // holds 2 * frames floats. False, leaving `out` alone, on a device backend.
    bool Render(float* out, int frames);

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hf
