#pragma once
// A sound: mono float samples at a sample rate, with a name. A clip is a cheap shared handle to
// immutable data, so components copy it freely; an empty clip plays nothing.
#include <memory>
#include <string>
#include <vector>

namespace hf {

class AudioClip {
public:
    AudioClip() = default;

    // Makes a clip from samples in [-1, 1]. A rate of 0 or less, or no samples, gives an empty
    // clip and a warning line; non-finite samples become 0 and louder ones are clamped to
    // [-1, 1], with one warning line per clip.
    static AudioClip Create(std::string name, int frequency, std::vector<float> samples);

    bool empty() const { return !data_; }
    explicit operator bool() const { return data_ != nullptr; }

    // "" for an empty clip.
    const std::string& name() const;
    // Samples per second; 0 for an empty clip.
    int frequency() const { return data_ ? data_->frequency : 0; }
    int sampleCount() const { return data_ ? static_cast<int>(data_->samples.size()) : 0; }
    // Seconds at pitch 1.
    float length() const;
    const std::vector<float>& samples() const;

    // Identity of the shared data, for backend caches (the same for every copy of a clip).
    const void* key() const { return data_.get(); }
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string name;
        int frequency = 0;
        std::vector<float> samples;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace hf
