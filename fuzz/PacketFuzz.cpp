// Fuzzes what a server's bytes reach: the stream reassembly and every packet read. The first
// input byte picks how the bytes are cut into reads; each frame is then read field by field
// with reads chosen by its own bytes, as a handler of unknown packets would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/net/FrameReader.h"
#include "game/net/Packet.h"

namespace {

void ReadFields(hf::Packet& p) {
    for (int i = 0; i < 64 && p.UnreadLength() > 0; ++i) {
        const uint8_t op = p.ReadByte();
        const bool move = (op & 0x80) == 0;
        switch (op % 9) {
            case 0: p.ReadByte(move); break;
            case 1: p.ReadShort(move); break;
            case 2: p.ReadInt(move); break;
            case 3: p.ReadLong(move); break;
            case 4: p.ReadFloat(move); break;
            case 5: p.ReadBool(move); break;
            case 6: p.ReadString(move); break;
            case 7: p.ReadBytes(p.ReadByte() % 16, move); break;
            default: p.Reset(false); p.ReadInt(); break;
        }
    }
}

void HandleFrame(std::vector<uint8_t> frame) {
    hf::Packet packet(frame);
    try {
        if (packet.ReadInt() == static_cast<int32_t>(hf::ServerPackets::welcome)) {
            packet.ReadString();
            packet.ReadInt();
        }
        ReadFields(packet);
    } catch (const hf::PacketError&) {
    }
    packet.Dispose();
    try {
        packet.ReadInt();
    } catch (const hf::PacketError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunk = 1 + data[0] % 32;
    hf::Packet received;
    std::string error;
    for (size_t at = 1; at < size; at += chunk) {
        const size_t n = at + chunk <= size ? chunk : size - at;
        if (hf::FrameReader::HandleData(received, data + at, n, HandleFrame, error) == hf::FrameReader::Step::Close) break;
    }
    return 0;
}
