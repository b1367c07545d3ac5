/*
 * Reads a WAV file into a mono float clip. Load fetches the bytes and Parse walks the chunks,
 * taking the layout from the format chunk, which must come first, and returning at the first data
 * chunk. Failures go through Fail, which yields a default clip and a reason.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace hf {
namespace {

// Little-endian: 44 AC 00 00 in hex gives 44100. The uint8_t casts stop bytes above 127 from being
// sign-extended. The caller must make sure four bytes exist at this position.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

AudioClip Fail(std::string* error, const std::string& why) {
    // The error pointer is optional and is left untouched on success.
    if (error) *error = why;
    return {};
}

}  // namespace

AudioClip WavFile::Load(const std::string& path, const std::string& name, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, name, error);
}

AudioClip WavFile::Parse(const std::string& b, const std::string& name, std::string* error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return Fail(error, "not a RIFF/WAVE file");
    }
    int channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        // Held in 64 bits so that body + size cannot wrap where size_t has 32.
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return Fail(error, "chunk '" + id + "' runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return Fail(error, "format chunk too short");
            const uint16_t format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            // 1 = PCM; 0xFFFE = extensible, whose sub-format we trust to be PCM at 16 bits.
            if ((format != 1 && format != 0xFFFE) || bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
                return Fail(error, "only 16-bit PCM, mono or stereo, is read");
            }
        } else if (id == "data") {
            if (!channels) return Fail(error, "data before the format chunk");
            // Rounds down: 10 bytes of stereo make 2 frames and the last 2 bytes are ignored.
            const size_t frames = static_cast<size_t>(size) / (2u * static_cast<size_t>(channels));
            std::vector<float> samples(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    // Reads the 16 bits as signed, so 0x8000 becomes -1.
                    sum += static_cast<int16_t>(U16(b, body + (f * channels + c) * 2)) / 32768.0f;
                }
                // Averaging, not summing, keeps stereo within the range of one channel.
                samples[f] = sum / static_cast<float>(channels);
            }
            if (samples.empty()) return Fail(error, "no samples");
            return AudioClip::Create(name, rate, std::move(samples));
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + static_cast<size_t>(size) + (size & 1u);
    }
    return Fail(error, "no data chunk");
}

}  // namespace hf
