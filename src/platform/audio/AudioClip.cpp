/*
 * Create does all the checking and repairing once, and the accessors then read the shared block,
 * returning an empty value when the handle holds none.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace hf {

AudioClip AudioClip::Create(std::string name, int frequency, std::vector<float> samples) {
    if (frequency <= 0 || samples.empty()) {
        Log::Warning("Audio: clip '" + name + "' has no samples or no sample rate, left empty");
        return {};
    }
    bool repaired = false;
    for (float& s : samples) {
        // NaN fails both range comparisons and infinity would pass as a full-scale peak, so
        // non-finite samples are caught before the clamp.
        if (!std::isfinite(s)) {
            s = 0.0f;
            repaired = true;
        } else if (s > 1.0f || s < -1.0f) {
            s = s > 0.0f ? 1.0f : -1.0f;
            repaired = true;
        }
    }
    if (repaired) Log::Warning("Audio: clip '" + name + "' had samples out of range, repaired");
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->frequency = frequency;
    data->samples = std::move(samples);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

float AudioClip::length() const {
    if (!data_) return 0.0f;
    // Create refuses rates of 0 or less, so the divisor is positive; 11025 samples at 44100 give
    // 0.25 seconds.
    return static_cast<float>(static_cast<double>(data_->samples.size()) / data_->frequency);
}

const std::vector<float>& AudioClip::samples() const {
    static const std::vector<float> none;
    return data_ ? data_->samples : none;
}

}  // namespace hf
