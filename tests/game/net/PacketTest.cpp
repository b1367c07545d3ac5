// The packet codec: byte layouts on the wire, reads that fail cleanly, framing helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/net/Packet.h"

namespace hf {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs one write on a packet made without an id and returns the raw bytes, so a result holds just
// what that write produced.
Bytes Encoded(const std::function<void(Packet&)>& write) {
    Packet p;
    write(p);
    return p.ToArray();
}

TEST(PacketTest, EveryTypeIsWrittenLittleEndianWithItsOwnWidth) {
    struct Case {
        const char* what;
        std::function<void(Packet&)> write;
        Bytes bytes;
    };
    // Multi-byte values go out lowest byte first: -2 as a short is 0xFFFE and becomes FE FF, and
    // 1.0f is 0x3F800000 and becomes 00 00 80 3F. A string is an int32 count followed by one byte
    // per character. The mixed row is 14 bytes of UTF-8 but 8 characters, so its count is 8 and
    // the three characters outside ASCII each become one '?'.
    const std::vector<Case> cases = {
        {"byte", [](Packet& p) { p.Write(uint8_t{0xAB}); }, {0xAB}},
        {"bytes", [](Packet& p) { p.Write(Bytes{1, 2, 3}); }, {1, 2, 3}},
        {"short", [](Packet& p) { p.Write(int16_t{-2}); }, {0xFE, 0xFF}},
        {"int", [](Packet& p) { p.Write(int32_t{0x01020304}); }, {4, 3, 2, 1}},
        {"negative int", [](Packet& p) { p.Write(int32_t{-1}); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"long", [](Packet& p) { p.Write(int64_t{0x0102030405060708}); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float", [](Packet& p) { p.Write(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"true", [](Packet& p) { p.Write(true); }, {1}},
        {"false", [](Packet& p) { p.Write(false); }, {0}},
        {"abc", [](Packet& p) { p.Write("abc"); }, {3, 0, 0, 0, 0x61, 0x62, 0x63}},
        {"empty string", [](Packet& p) { p.Write(""); }, {0, 0, 0, 0}},
        {"a non-ASCII character as one ?", [](Packet& p) { p.Write("\xC3\xA9"); }, {1, 0, 0, 0, '?'}},
        {"characters are counted, not bytes", [](Packet& p) { p.Write("na\xC3\xAFve \xE6\x97\xA5\xF0\x9F\x99\x82"); },
         {8, 0, 0, 0, 'n', 'a', '?', 'v', 'e', ' ', '?', '?'}},
        {"a stray byte is a character of its own", [](Packet& p) { p.Write("a\xA9\xC3"); }, {3, 0, 0, 0, 'a', '?', '?'}},
    };
    // The rows share one assertion, so the label is what tells which of them failed.
    for (const auto& c : cases) EXPECT_EQ(Encoded(c.write), c.bytes) << c.what;
}

// The constructor argument is written as an int ahead of the fields, which is why the first read
// gives 7. Nothing on the wire marks a value's type, so the reads have to repeat the order and
// types of the writes.
TEST(PacketTest, WhatIsWrittenReadsBackInOrder) {
    Packet out(7);
    out.Write(uint8_t{9});
    out.Write(int16_t{-300});
    out.Write(int64_t{-5000000000LL});
    out.Write(-2.5f);
    out.Write(true);
    out.Write("name");
    out.Write(int32_t{42});
    Packet in(out.ToArray());
    EXPECT_EQ(in.ReadInt(), 7);
    EXPECT_EQ(in.ReadByte(), 9);
    EXPECT_EQ(in.ReadShort(), -300);
    EXPECT_EQ(in.ReadLong(), -5000000000LL);
    EXPECT_FLOAT_EQ(in.ReadFloat(), -2.5f);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadString(), "name");
    EXPECT_EQ(in.ReadInt(false), 42);  // a peek leaves the position
    // The peeked int is still counted as unread, so its 4 bytes remain until the next read takes
    // them.
    EXPECT_EQ(in.UnreadLength(), 4);
    EXPECT_EQ(in.ReadInt(), 42);
    EXPECT_EQ(in.UnreadLength(), 0);
}

// Writing true gives 1, but the reader must not compare with 1: a 2 counts as true as well.
TEST(PacketTest, AnyNonZeroByteReadsAsTrue) {
    Packet in(Bytes{0x02, 0x00});
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
}

TEST(PacketTest, EachReadOfAnEmptyOrShortBufferFailsWithItsTypesText) {
    struct Case {
        std::function<void(Packet&)> read;
        const char* error;
    };
    const std::vector<Case> cases = {
        {[](Packet& p) { p.ReadByte(); }, "Could not read value of type 'byte'!"},
        {[](Packet& p) { p.ReadBytes(1); }, "Could not read value of type 'byte[]'!"},
        {[](Packet& p) { p.ReadShort(); }, "Could not read value of type 'short'!"},
        {[](Packet& p) { p.ReadInt(); }, "Could not read value of type 'int'!"},
        {[](Packet& p) { p.ReadLong(); }, "Could not read value of type 'long'!"},
        {[](Packet& p) { p.ReadFloat(); }, "Could not read value of type 'float'!"},
        {[](Packet& p) { p.ReadBool(); }, "Could not read value of type 'bool'!"},
        {[](Packet& p) { p.ReadString(); }, "Could not read value of type 'string'!"},
    };
    // The empty buffer must fail all eight reads. The one-byte buffer must fail those that need
    // more, including the string, whose length alone takes four bytes.
    for (const Bytes& bytes : {Bytes{}, Bytes{1}}) {
        for (const auto& c : cases) {
            // One byte is enough for a byte, a bool and a one-byte array; everything else fails.
            Packet p(bytes);
            const std::string expected = c.error;
            // The error text doubles as the key for the type. The quotes in 'byte' keep it from
            // matching 'byte[]', so the array needs its own search.
            const bool fitsOneByte = expected.find("'byte'") != std::string::npos ||
                                     expected.find("'bool'") != std::string::npos || expected.find("byte[]") != std::string::npos;
            if (!bytes.empty() && fitsOneByte) continue;
            try {
                c.read(p);
                // Reached only when the read returned normally. An exception of another type is
                // not caught here and fails the test through gtest.
                ADD_FAILURE() << "no error for " << expected << " on " << bytes.size() << " bytes";
            } catch (const PacketError& e) {
                EXPECT_EQ(std::string(e.what()), expected);
            }
        }
    }
}

TEST(PacketTest, AStringLongerThanThePacketIsAReadErrorNeverAReadPastTheBuffer) {
    // Two characters follow the length in each round. 5 and 1000 simply ask for too much,
    // 0x7FFFFFFF would overflow a 32-bit sum of position and length, and -1 would pass a check
    // that only asks whether the length exceeds what is left.
    for (const int32_t length : {5, 1000, 0x7FFFFFFF, -1}) {
        Packet out;
        out.Write(length);
        out.Write(Bytes{'a', 'b'});
        Packet in(out.ToArray());
        EXPECT_THROW(in.ReadString(), PacketError) << length;
        EXPECT_EQ(in.readPos, 4) << "the length is consumed, the characters are not";
    }
}

// The flag holds back the characters but not the length in front of them: the position ends at 4,
// neither 0 nor 7, so the next read starts at the 'h'.
TEST(PacketTest, AStringReadWithoutMovingConsumesOnlyItsLength) {
    Packet out;
    out.Write("hey");
    Packet in(out.ToArray());
    EXPECT_EQ(in.ReadString(false), "hey");
    EXPECT_EQ(in.readPos, 4);
}

TEST(PacketTest, LengthAndIdGoInFrontOfTheFields) {
    Packet p(1);
    p.Write(int32_t{5});
    // The length counts the id and the field, 4 + 4 = 8, and not its own four bytes. It has to be
    // written last, since it covers what the packet holds at that moment.
    p.WriteLength();
    EXPECT_EQ(p.ToArray(), (Bytes{8, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}));
    // InsertInt also writes at the front, ahead of the length already there: 12 bytes become 16
    // and the low byte of 9 comes first.
    p.InsertInt(9);
    EXPECT_EQ(p.Length(), 16);
    EXPECT_EQ(p.ToArray()[0], 9);
}

TEST(PacketTest, ResetEmptiesOrUnreadsTheLastInt) {
    Packet p(Bytes{1, 0, 0, 0, 2, 0, 0, 0});
    p.ReadInt();
    p.ReadInt();
    // Both ints are read, so the position is 8. Reset(false) takes it back by 4 and keeps the
    // contents, which makes the second int readable again.
    p.Reset(false);
    EXPECT_EQ(p.ReadInt(), 2);
    p.Reset(true);
    EXPECT_EQ(p.Length(), 0);
    EXPECT_EQ(p.readPos, 0);
}

TEST(PacketTest, ADisposedPacketHoldsNothingAndEveryReadFailsCleanly) {
    Packet p(Bytes{1, 0, 0, 0});
    p.Dispose();
    p.Dispose();  // a second time is harmless
    EXPECT_TRUE(p.disposed());
    EXPECT_EQ(p.Length(), 0);
    // Before the dispose these four bytes would have read as 1, so the error shows that the
    // contents are gone.
    EXPECT_THROW(p.ReadInt(), PacketError);
    EXPECT_THROW(p.ReadString(), PacketError);
}

}  // namespace
}  // namespace hf
