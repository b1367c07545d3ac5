#pragma once
// Reassembles a TCP byte stream into frames: an int length, then that many bytes (the packet
// id and its fields). Several frames may arrive in one read and one frame may be split over
// several reads. Pure: no sockets, no threads, so tests and the fuzzer drive it directly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/net/Packet.h"

namespace hf {

class FrameReader {
public:
    // Frames longer than this close the connection: a peer cannot make us allocate without bound.
    static constexpr int32_t kMaxFrameBytes = 64 * 1024;

    enum class Step {
        Reset,  // everything received was used: empty the buffer
        Keep,   // a frame is incomplete: keep the unread bytes for the next read
        Close,  // the stream is corrupt: close the connection (`error` says why)
    };

    using FrameHandler = std::function<void(std::vector<uint8_t> frame)>;

    // Appends `data` to `received`, hands every complete frame to `onFrame` in stream order,
    // and leaves `received` ready for the next read.
    static Step HandleData(Packet& received, const uint8_t* data, size_t size, const FrameHandler& onFrame,
                           std::string& error);
};

}  // namespace hf
