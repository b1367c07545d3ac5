// The browser build's TCP client: a page has no raw sockets, so every connection fails at once
// with a reason the player can act on. The desktop build's client is ../TcpSocket.cpp.
#include "platform/net/TcpSocket.h"

#include "platform/net/NetAvailability.h"

namespace hf {

struct TcpSocket::Impl {};

TcpSocket::TcpSocket() = default;
TcpSocket::~TcpSocket() = default;

void TcpSocket::SetBufferSizes(int, int) {}

void TcpSocket::AsyncConnect(const std::string&, int, double, ConnectHandler done) {
    if (done) done(NetAvailability::Reason());
}

void TcpSocket::AsyncRead(size_t, ReadHandler done) {
    if (done) done(nullptr, 0, NetAvailability::Reason());
}

void TcpSocket::AsyncWrite(std::vector<uint8_t>, WriteHandler done) {
    if (done) done(NetAvailability::Reason());
}

int TcpSocket::LocalPort() const { return 0; }
bool TcpSocket::IsOpen() const { return false; }
void TcpSocket::Close() {}

}  // namespace hf
