#include "game/net/FrameReader.h"

namespace hf {

namespace {
enum class Stop { AllRead, PartialLength, PartialFrame, ZeroLength, ShortFrame, Corrupt };

Stop Split(Packet& received, const FrameReader::FrameHandler& onFrame, std::string& error) {
    for (;;) {
        if (received.UnreadLength() == 0) return Stop::AllRead;
        // The length itself may be split over two reads: wait for the rest of it.
        if (received.UnreadLength() < 4) return Stop::PartialLength;
        const int32_t length = received.ReadInt();
        // A zero length carries nothing: the rest of the buffer is dropped, as the server expects.
        if (length == 0) return Stop::ZeroLength;
        if (length < 0 || length > FrameReader::kMaxFrameBytes) {
            error = "frame length " + std::to_string(length) + " is outside 1.." +
                    std::to_string(FrameReader::kMaxFrameBytes);
            return Stop::Corrupt;
        }
        if (received.UnreadLength() < length) return length < 2 ? Stop::ShortFrame : Stop::PartialFrame;
        onFrame(received.ReadBytes(length));
    }
}
}  // namespace

FrameReader::Step FrameReader::HandleData(Packet& received, const uint8_t* data, size_t size,
                                          const FrameHandler& onFrame, std::string& error) {
    received.SetBytes(data, size);
    switch (Split(received, onFrame, error)) {
        case Stop::PartialFrame:
            // Un-read the length so it is read again with the rest of its frame.
            received.Reset(false);
            [[fallthrough]];
        case Stop::PartialLength:
            // Drop the frames already handled so a long session's buffer holds only what is unread.
            received.DropReadBytes();
            return Step::Keep;
        case Stop::Corrupt:
            received.Reset(true);
            return Step::Close;
        default:
            received.Reset(true);
            return Step::Reset;
    }
}

}  // namespace hf
