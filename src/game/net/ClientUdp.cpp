// The UDP half of Client: the channel opened after the welcome, datagrams in and out.
#include "game/net/Client.h"
#include "game/net/FrameReader.h"
#include "platform/core/Log.h"
#include "platform/net/UdpSocket.h"

namespace hf {

Client::UDP::UDP() = default;
Client::UDP::~UDP() { Disconnect(); }

void Client::UDP::Connect(int _localPort) {
    Disconnect();
    socket = std::make_unique<UdpSocket>();
    std::string error;
    if (!socket->Open(_localPort, endPointIp, endPointPort, error)) {
        Log::Error("Could not open the UDP channel: " + error);
        // With the socket gone, later sends are dropped quietly and the game goes on over TCP.
        socket.reset();
        return;
    }
    // The receive is set up before the first send, so a quick answer finds it waiting.
    BeginReceive();
    // The first datagram is the client id alone, so the server learns this channel's address.
    Packet hello;
    // SendData puts the id in front, so the empty packet goes out as four bytes.
    SendData(hello);
    hello.Dispose();
}

void Client::UDP::BeginReceive() {
    socket->AsyncReceive(static_cast<size_t>(dataBufferSize),
                         [this](const uint8_t* data, size_t size, const std::string& error) {
                             ReceiveCallback(data, size, error);
                         });
}

void Client::UDP::ReceiveCallback(const uint8_t* data, size_t size, const std::string& error) {
    if (!error.empty()) return;  // the channel closed: receive failures end quietly
    // Copied before the next receive is requested, so handling does not depend on `data` staying
    // valid.
    std::vector<uint8_t> datagram(data, data + size);
    BeginReceive();
    // Fewer than four bytes cannot hold a length and are ignored. The next receive is already
    // requested, so a stray datagram does not end the loop.
    if (datagram.size() >= 4) HandleData(datagram);
}

// Takes one frame from a datagram and ignores bytes after it. Nothing is kept for later: a length
// of 6 followed by 5 bytes makes ReadBytes throw, and the datagram is dropped.
void Client::UDP::HandleData(const std::vector<uint8_t>& _data) {
    Packet packet(_data);
    try {
        const int32_t length = packet.ReadInt();
        if (length <= 0 || length > FrameReader::kMaxFrameBytes) {
            Log::Warning("UDP datagram with frame length " + std::to_string(length) + " dropped");
            return;
        }
        DispatchFrame(packet.ReadBytes(length));
    } catch (const PacketError& e) {
        Log::Warning(std::string("Short UDP datagram dropped: ") + e.what());
    }
}

void Client::UDP::SendData(Packet& _packet) {
    // The id goes in front of the length SetUDPData has written, so 8 bytes of content leave as
    // id, length, content: 16 bytes. The caller's packet is changed even when there is no socket.
    _packet.InsertInt(instance ? instance->myId : 0);
    if (!socket) return;
    const std::vector<uint8_t>& bytes = _packet.ToArray();
    socket->AsyncSend(std::vector<uint8_t>(bytes.begin(), bytes.end()), [](const std::string& error) {
        if (!error.empty()) Log::Error("error sending data with udp " + error);
    });
}

void Client::UDP::Disconnect() {
    if (socket) socket->Close();
    socket.reset();
}

}  // namespace hf
