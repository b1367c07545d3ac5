// The browser build's UDP socket: a page cannot send datagrams, so it never opens. The desktop
// build's socket is ../UdpSocket.cpp.
#include "platform/net/UdpSocket.h"

#include "platform/net/NetAvailability.h"

namespace hf {

struct UdpSocket::Impl {};

UdpSocket::UdpSocket() = default;
UdpSocket::~UdpSocket() = default;

bool UdpSocket::Open(int, const std::string&, int, std::string& error) {
    error = NetAvailability::Reason();
    return false;
}

void UdpSocket::AsyncReceive(size_t, ReceiveHandler done) {
    if (done) done(nullptr, 0, NetAvailability::Reason());
}

void UdpSocket::AsyncSend(std::vector<uint8_t>, SendHandler done) {
    if (done) done(NetAvailability::Reason());
}

int UdpSocket::LocalPort() const { return 0; }
bool UdpSocket::IsOpen() const { return false; }
void UdpSocket::Close() {}

}  // namespace hf
