/*
 * Packets are built by appending fields with the Write overloads, then WriteLength puts the size
 * in front and ToArray hands out the bytes. Received bytes come in through SetBytes, and every
 * read goes through Take, which checks the range before ReadLittle or a bulk copy touches the
 * buffer. Both directions share `buffer`, while `readPos` and `readableBuffer` bound what reads
 * may see. Write does not raise `readableBuffer`, so written fields become readable only after
 * ToArray or SetBytes.
 */
#include "game/net/Packet.h"

#include <algorithm>
#include <cstring>

namespace hf {

namespace {
// Shifting the value, rather than copying its memory, gives little-endian order on any host: the
// 32-bit 0x00000102 becomes 02 01 00 00. `at` must be an iterator into `out`.
template <class U> void PutLittle(std::vector<uint8_t>& out, U bits, std::vector<uint8_t>::iterator at) {
    uint8_t bytes[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    out.insert(at, bytes, bytes + sizeof(U));
}
}  // namespace

Packet::Packet(int32_t _id) { Write(_id); }

Packet::Packet(const std::vector<uint8_t>& _data) { SetBytes(_data); }

void Packet::SetBytes(const std::vector<uint8_t>& _data) { SetBytes(_data.data(), _data.size()); }

// Appends rather than replaces and leaves `readPos` alone, so a stream can grow between reads.
// `data` must not point into this packet's own buffer, because the insert may move it.
void Packet::SetBytes(const uint8_t* data, size_t size) {
    if (size > 0) buffer.insert(buffer.end(), data, data + size);
    readableBuffer = buffer.size();
}

// Length() is taken before the insert, so the prefix does not count itself: 10 bytes become 14,
// starting with the int 10. Call it after the last Write, since later fields would not be counted.
void Packet::WriteLength() { InsertInt(Length()); }

void Packet::InsertInt(int32_t _value) { PutLittle(buffer, static_cast<uint32_t>(_value), buffer.begin()); }

// Returns a reference to the live buffer, not a copy; a later write can invalidate iterators and
// pointers taken from it.
const std::vector<uint8_t>& Packet::ToArray() {
    readableBuffer = buffer.size();
    return buffer;
}

void Packet::Reset(bool _shouldReset) {
    if (_shouldReset) {
        buffer.clear();
        readableBuffer = 0;
        readPos = 0;
    } else {
        readPos = readPos >= 4 ? readPos - 4 : 0;
    }
}

void Packet::DropReadBytes() {
    // `readPos` is a public field, so it is clamped to 0..size before it is used as an erase
    // range. With 10 bytes and `readPos` 6, the last 4 stay and become the new start.
    const size_t read = std::min(buffer.size(), static_cast<size_t>(std::max(readPos, 0)));
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read));
    readableBuffer = buffer.size();
    readPos = 0;
}

template <class T> void Packet::WriteLittle(T value) {
    using U = std::conditional_t<sizeof(T) == 1, uint8_t,
              std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    U bits;
    // Copies the bit pattern where a cast would convert the value: 1.0f is 0x3F800000 and goes out
    // as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(T));
    PutLittle(buffer, bits, buffer.end());
}

void Packet::Write(uint8_t _value) { buffer.push_back(_value); }
void Packet::Write(const std::vector<uint8_t>& _value) { buffer.insert(buffer.end(), _value.begin(), _value.end()); }
void Packet::Write(int16_t _value) { WriteLittle(_value); }
void Packet::Write(int32_t _value) { WriteLittle(_value); }
void Packet::Write(int64_t _value) { WriteLittle(_value); }
void Packet::Write(float _value) { WriteLittle(_value); }
void Packet::Write(bool _value) { buffer.push_back(_value ? 1 : 0); }

namespace {
// Bytes of the UTF-8 character that starts at `at`: 1 for ASCII and for a byte that starts no
// well-formed character (each such byte then counts as one character of its own).
size_t CharacterBytes(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0xC0 and 0xC1 can only start overlong forms, so they count as 1, as do stray continuation
    // bytes. Leads above 0xF4 land in the 3-byte arm and are turned back to 1 by the next check,
    // which also catches a character cut off by the end of the text.
    const size_t size = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
    if (size == 1 || lead > 0xF4 || at + size > text.size()) return 1;
    for (size_t i = 1; i < size; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return size;
}
}  // namespace

void Packet::Write(std::string_view _value) {
    // The count is of characters, one byte each on the wire: "é" is 1 and '?', not 2 and "??",
    // so a peer that reads the count and then that many bytes stays in step.
    std::vector<uint8_t> ascii;
    ascii.reserve(_value.size());
    for (size_t at = 0; at < _value.size();) {
        const size_t size = CharacterBytes(_value, at);
        const auto byte = static_cast<unsigned char>(_value[at]);
        // Size 1 also comes back for malformed bytes, hence the second test. The bytes 61 C3 A9
        // ("aé") give 'a' and '?', sent as 02 00 00 00 61 3F.
        ascii.push_back(size == 1 && byte < 0x80 ? byte : static_cast<uint8_t>('?'));
        at += size;
    }
    // The cast picks the int32_t overload, which makes the count 4 bytes on the wire; a bare
    // size_t would be ambiguous.
    Write(static_cast<int32_t>(ascii.size()));
    Write(ascii);
}

const uint8_t* Packet::Take(size_t count, bool move, const char* error) {
    const size_t readable = std::min(readableBuffer, buffer.size());
    // The order matters: the sign is tested before the cast, and the position against `readable`
    // before the unsigned subtraction, which would otherwise wrap. With 10 readable bytes and
    // `readPos` 8, a 4-byte read finds 2 and throws, leaving `readPos` as it was. A zero-byte read
    // at the end of the data throws too.
    if (readPos < 0 || static_cast<size_t>(readPos) > readable || readable - static_cast<size_t>(readPos) < count ||
        (count == 0 && readable <= static_cast<size_t>(readPos))) {
        throw PacketError(error);
    }
    const uint8_t* at = buffer.data() + readPos;
    if (move) readPos += static_cast<int32_t>(count);
    return at;
}

template <class T> T Packet::ReadLittle(bool move, const char* error) {
    const uint8_t* at = Take(sizeof(T), move, error);
    uint64_t bits = 0;
    // Each byte is widened before the shift, because an int could not hold shifts of up to 56
    // bits.
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<uint64_t>(at[i]) << (8 * i);
    T value;
    // The bits are narrowed to an integer of T's size before the copy, so the right bytes are
    // taken whatever the host's byte order.
    if constexpr (sizeof(T) == 1) {
        const auto b = static_cast<uint8_t>(bits);
        std::memcpy(&value, &b, 1);
    } else if constexpr (sizeof(T) == 2) {
        const auto b = static_cast<uint16_t>(bits);
        std::memcpy(&value, &b, 2);
    } else if constexpr (sizeof(T) == 4) {
        const auto b = static_cast<uint32_t>(bits);
        std::memcpy(&value, &b, 4);
    } else {
        std::memcpy(&value, &bits, 8);
    }
    return value;
}

uint8_t Packet::ReadByte(bool m) { return ReadLittle<uint8_t>(m, "Could not read value of type 'byte'!"); }

std::vector<uint8_t> Packet::ReadBytes(int32_t _length, bool m) {
    constexpr const char* kError = "Could not read value of type 'byte[]'!";
    // Must come before the cast to size_t, which would turn a negative length into a huge one.
    if (_length < 0) throw PacketError(kError);
    const uint8_t* at = Take(static_cast<size_t>(_length), m, kError);
    return std::vector<uint8_t>(at, at + _length);
}

int16_t Packet::ReadShort(bool m) { return ReadLittle<int16_t>(m, "Could not read value of type 'short'!"); }
int32_t Packet::ReadInt(bool m) { return ReadLittle<int32_t>(m, "Could not read value of type 'int'!"); }
int64_t Packet::ReadLong(bool m) { return ReadLittle<int64_t>(m, "Could not read value of type 'long'!"); }
float Packet::ReadFloat(bool m) { return ReadLittle<float>(m, "Could not read value of type 'float'!"); }
// Reads a byte and compares it, because copying a value such as 2 straight into a bool would not
// give a valid bool.
bool Packet::ReadBool(bool m) { return ReadLittle<uint8_t>(m, "Could not read value of type 'bool'!") != 0; }

std::string Packet::ReadString(bool m) {
    constexpr const char* kError = "Could not read value of type 'string'!";
    int32_t length = 0;
    try {
        // Always moves the position, even when `m` is false, so the characters are found right
        // after the length. If they then turn out to be too few, `readPos` stays past the length
        // int.
        length = ReadInt();
    } catch (const PacketError&) {
        throw PacketError(kError);
    }
    // Returns before Take, which refuses a zero-byte read at the end of the data; an empty string
    // may be the last field.
    if (length == 0) return {};
    if (length < 0) throw PacketError(kError);
    const uint8_t* at = Take(static_cast<size_t>(length), m, kError);
    std::string value(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
    // Text is ASCII on the wire; anything else from a peer is shown as '?'.
    for (char& c : value) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return value;
}

void Packet::Dispose() {
    if (disposed_) return;
    buffer.clear();
    buffer.shrink_to_fit();
    readableBuffer = 0;
    readPos = 0;
    disposed_ = true;
}

}  // namespace hf
