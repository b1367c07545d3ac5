#pragma once
// A network packet: a growable byte buffer with a read position.
//
// Wire encoding, every multi-byte value little-endian: byte (1), short (2), int (4), long (8),
// float (4, IEEE 754), bool (1 byte, non-zero reads as true), byte array (the bytes, no length),
// string (an int character count, then one ASCII byte a character; others are sent as '?').
//
// A read that finds too few bytes at the read position throws PacketError with the fixed text
// of its type ("Could not read value of type 'int'!"), and never reads past the buffer. A
// disposed packet holds no bytes, so every read of it fails the same way.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Packets the server sends.
enum class ServerPackets : int32_t { welcome = 1 };
// Packets the client sends.
enum class ClientPackets : int32_t { welcomeReceived = 1 };

class PacketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Packet {
public:
    Packet() = default;
    // A packet that starts with its id.
    explicit Packet(int32_t _id);
    // A packet to read `_data` from.
    explicit Packet(const std::vector<uint8_t>& _data);

    void SetBytes(const std::vector<uint8_t>& _data);
    void SetBytes(const uint8_t* data, size_t size);
    // Puts the number of bytes in the buffer in front of them.
    void WriteLength();
    void InsertInt(int32_t _value);
    // The bytes, now all readable.
    const std::vector<uint8_t>& ToArray();
    int32_t Length() const { return static_cast<int32_t>(buffer.size()); }
    int32_t UnreadLength() const { return Length() - readPos; }
    // True: empties the packet. False: un-reads the last int (a frame length read too early).
    void Reset(bool _shouldReset = true);
    // Drops the bytes before the read position, so a stream buffer holds only what is unread.
    void DropReadBytes();

    void Write(uint8_t _value);
    void Write(const std::vector<uint8_t>& _value);
    void Write(int16_t _value);
    void Write(int32_t _value);
    void Write(int64_t _value);
    void Write(float _value);
    void Write(bool _value);
    void Write(std::string_view _value);
    void Write(const char* _value) { Write(std::string_view(_value)); }
    void Write(const std::string& _value) { Write(std::string_view(_value)); }

    uint8_t ReadByte(bool _moveReadPos = true);
    std::vector<uint8_t> ReadBytes(int32_t _length, bool _moveReadPos = true);
    int16_t ReadShort(bool _moveReadPos = true);
    int32_t ReadInt(bool _moveReadPos = true);
    int64_t ReadLong(bool _moveReadPos = true);
    float ReadFloat(bool _moveReadPos = true);
    bool ReadBool(bool _moveReadPos = true);
    // The length int is always consumed; the characters only with `_moveReadPos`.
    std::string ReadString(bool _moveReadPos = true);

    void Dispose();
    bool disposed() const { return disposed_; }
    int32_t readPos = 0;

private:
    // `count` bytes at the read position, or PacketError(`error`).
    const uint8_t* Take(size_t count, bool move, const char* error);
    template <class T> void WriteLittle(T value);
    template <class T> T ReadLittle(bool move, const char* error);

    std::vector<uint8_t> buffer;
    // How much of `buffer` reads may see: what SetBytes or ToArray last made readable. (A count
    // rather than a copy, so a stream that grows read by read is not copied whole each time.)
    size_t readableBuffer = 0;
    bool disposed_ = false;
};

}  // namespace hf
