#pragma once
// Reads a RIFF/WAVE file of 16-bit PCM (mono or stereo, mixed down to mono) into a clip. A
// missing file gives an empty clip and `error` says so; a damaged or unsupported one likewise,
// never a crash or a clip of garbage.
#include <string>

#include "platform/audio/AudioClip.h"

namespace hf {

class WavFile {
public:
    static AudioClip Load(const std::string& path, const std::string& name, std::string* error = nullptr);
    // The same from bytes already in memory.
    static AudioClip Parse(const std::string& bytes, const std::string& name, std::string* error = nullptr);
};

}  // namespace hf
