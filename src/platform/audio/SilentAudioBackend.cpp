/*
 * Keeps a table of voices keyed by handle and moves their clocks without making a sound. Start
 * adds an entry, Update replaces its output and Advance moves the clocks. A voice that ends stays
 * in the table, marked finished, until Stop erases it.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace hf {

VoiceHandle SilentAudioBackend::Start(const AudioClip& clip, const VoiceOutput& output) {
    // Handles count up from 1, so 0 never names a voice.
    if (clip.empty()) return 0;
    const VoiceHandle handle = next_++;
    voices_[handle] = Voice{clip, output, 0.0, true, false};
    ++starts_;
    return handle;
}

void SilentAudioBackend::Update(VoiceHandle voice, const VoiceOutput& output) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.output = output;
}

void SilentAudioBackend::Stop(VoiceHandle voice) { voices_.erase(voice); }

double SilentAudioBackend::PlaybackTime(VoiceHandle voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.time;
}

bool SilentAudioBackend::IsFinished(VoiceHandle voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || it->second.finished;
}

void SilentAudioBackend::Advance(double seconds) {
    for (auto& [handle, v] : voices_) {
        // The first Advance after Start only clears the flag, so playback begins at 0.
        if (v.fresh) {
            v.fresh = false;
            continue;
        }
        if (v.finished) continue;
        const double length = v.clip.length();
        v.time += seconds * std::max(0.0f, v.output.pitch);
        if (v.output.loop) {
            // Wrapping keeps the overshoot: a 1.5 s clip at 1.4 s with pitch 2 reaches 1.6 after
            // 0.1 s and goes on from 0.1.
            if (length > 0.0) v.time = std::fmod(v.time, length);
        } else if (v.time >= length) {
            v.time = length;
            v.finished = true;
        }
    }
}

const SilentAudioBackend::Voice* SilentAudioBackend::voice(VoiceHandle handle) const {
    auto it = voices_.find(handle);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace hf
