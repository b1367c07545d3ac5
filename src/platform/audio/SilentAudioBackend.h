#pragma once
// The backend of headless runs and machines without a sound device. It plays nothing, but it
// keeps every voice with what it would play (clip, gain, pitch, direction) and runs a clock fed
// by the frame loop, so a voice ends when its clip would have: tests can assert on what was
// heard without a sound card, without sleeping and without threads.
#include <map>

#include "platform/audio/AudioBackend.h"

namespace hf {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        AudioClip clip;
        VoiceOutput output;
        double time = 0.0;   // seconds into the clip
        bool fresh = true;   // started since the last Advance
        bool finished = false;
    };

    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }
    VoiceHandle Start(const AudioClip& clip, const VoiceOutput& output) override;
    void Update(VoiceHandle voice, const VoiceOutput& output) override;
    void Stop(VoiceHandle voice) override;
    double PlaybackTime(VoiceHandle voice) const override;
    bool IsFinished(VoiceHandle voice) const override;
    void Advance(double seconds) override;

    // What a voice is playing, or null once it was stopped.
    const Voice* voice(VoiceHandle handle) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    const std::map<VoiceHandle, Voice>& voices() const { return voices_; }
    // Voices started since this backend was made.
    int startCount() const { return starts_; }

private:
    std::map<VoiceHandle, Voice> voices_;
    VoiceHandle next_ = 1;
    int starts_ = 0;
};

}  // namespace hf
