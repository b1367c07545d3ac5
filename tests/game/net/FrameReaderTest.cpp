// Reassembly of the TCP stream into frames.
#include <gtest/gtest.h>

#include "game/net/FrameReader.h"

namespace hf {
namespace {

using Bytes = std::vector<uint8_t>;

// Twelve bytes: a length of 8, the id and the value, four bytes each. The cut positions in the
// tests below rely on this size.
Bytes Frame(int32_t id, int32_t value) {
    Packet p(id);
    p.Write(value);
    p.WriteLength();
    return p.ToArray();
}

Bytes Join(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Holds what the reader needs between reads: the unread bytes stay in received from one Feed to
// the next, and finished frames collect in order.
struct Stream {
    Packet received;
    std::vector<Bytes> frames;
    std::string error;
    FrameReader::Step Feed(const Bytes& bytes) {
        return FrameReader::HandleData(received, bytes.data(), bytes.size(),
                                       [this](Bytes f) { frames.push_back(std::move(f)); }, error);
    }
};

TEST(FrameReaderTest, TwoFramesInOneReadAreBothHandledInOrder) {
    Stream s;
    EXPECT_EQ(s.Feed(Join(Frame(1, 10), Frame(2, 20))), FrameReader::Step::Reset);
    ASSERT_EQ(s.frames.size(), 2u);
    // A frame is handed over without its length, so its first int is the id.
    EXPECT_EQ(Packet(s.frames[0]).ReadInt(), 1);
    EXPECT_EQ(Packet(s.frames[1]).ReadInt(), 2);
    EXPECT_EQ(s.received.Length(), 0);
}

TEST(FrameReaderTest, AFrameSplitAtEveryByteIsHandledOnceWhenItsLastByteArrives) {
    const Bytes whole = Join(Frame(3, 33), Frame(4, 44));
    // The 24 bytes are split at 1 to 23, with a fresh stream for each cut. From 12 on, the first
    // read already holds the first frame.
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        Stream s;
        s.Feed(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const size_t before = s.frames.size();
        EXPECT_EQ(s.Feed(Bytes(whole.begin() + static_cast<long>(cut), whole.end())), FrameReader::Step::Reset);
        ASSERT_EQ(s.frames.size(), 2u) << "cut at " << cut;
        EXPECT_EQ(before, cut >= 12 ? 1u : 0u) << "cut at " << cut;
        Packet second(s.frames[1]);
        EXPECT_EQ(second.ReadInt(), 4);
        EXPECT_EQ(second.ReadInt(), 44);
    }
}

TEST(FrameReaderTest, AWaitingBufferKeepsOnlyWhatIsUnread) {
    Stream s;
    const Bytes next = Frame(6, 66);
    // Six bytes of the second frame are its whole length and half of its id, so the reader knows
    // the size but must wait for the body.
    s.Feed(Join(Frame(5, 55), Bytes(next.begin(), next.begin() + 6)));
    EXPECT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.received.Length(), 6) << "the handled frame is dropped, the partial one kept";
    s.Feed(Bytes(next.begin() + 6, next.end()));
    EXPECT_EQ(s.frames.size(), 2u);
}

TEST(FrameReaderTest, ABadLengthClosesTheStreamAndAZeroLengthDropsTheRest) {
    struct Case {
        int32_t length;
        FrameReader::Step step;
    };
    // A negative length, one above the limit and the largest int close the stream with an error
    // text. Zero is no error, but the int after it is discarded too.
    for (const Case c : {Case{-1, FrameReader::Step::Close}, Case{FrameReader::kMaxFrameBytes + 1, FrameReader::Step::Close},
                         Case{0x7FFFFFFF, FrameReader::Step::Close}, Case{0, FrameReader::Step::Reset}}) {
        Stream s;
        Packet p;
        p.Write(c.length);
        p.Write(int32_t{1});
        EXPECT_EQ(s.Feed(p.ToArray()), c.step) << c.length;
        EXPECT_TRUE(s.frames.empty());
        EXPECT_EQ(s.received.Length(), 0);
        EXPECT_EQ(s.error.empty(), c.step != FrameReader::Step::Close) << c.length;
    }
}

TEST(FrameReaderTest, ALengthSplitOverTwoReadsIsKeptUntilItsRestArrives) {
    Stream s;
    const Bytes frame = Frame(8, 88);
    // Two bytes are only half a length, so nothing can be decoded yet and the reader asks for the
    // buffer to be kept.
    EXPECT_EQ(s.Feed(Bytes(frame.begin(), frame.begin() + 2)), FrameReader::Step::Keep);
    EXPECT_TRUE(s.frames.empty());
    EXPECT_EQ(s.Feed(Bytes(frame.begin() + 2, frame.end())), FrameReader::Step::Reset);
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(Packet(s.frames[0]).ReadInt(), 8);
}

}  // namespace
}  // namespace hf
