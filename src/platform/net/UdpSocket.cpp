/*
 * Runs a connected IPv4 UDP socket on the shared network worker. Open blocks its caller until the
 * worker has resolved, bound and connected; receives and sends are posted and report through
 * handlers. Each posted step shares ownership of Impl, so the buffers stay valid if the UdpSocket
 * goes first. Close sets the closed flag, then waits for the worker to close the socket.
 */
#include "platform/net/UdpSocket.h"

#include <asio.hpp>
#include <atomic>

#include "platform/net/NetWorker.h"

namespace hf {

struct UdpSocket::Impl {
    asio::ip::udp::socket socket{NetWorker::Shared().context()};
    // Asio writes the source address here when a datagram arrives, so it must live as long as the
    // receive.
    asio::ip::udp::endpoint sender;
    std::vector<uint8_t> receiveBuffer;
    std::atomic<bool> closed{false};
    std::atomic<bool> open{false};
    std::atomic<int> localPort{0};
};

UdpSocket::UdpSocket() : impl_(std::make_shared<Impl>()) {}

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open(int localPort, const std::string& host, int port, std::string& error) {
    auto impl = impl_;
    bool ok = false;
    // Capturing locals by reference works because the caller waits here until the task has run.
    NetWorker::Shared().RunAndWait([&] {
        asio::error_code ec;
        asio::ip::udp::resolver resolver(NetWorker::Shared().context());
        // Restricted to IPv4 to match the socket opened below. The first address found is used.
        const auto results = resolver.resolve(asio::ip::udp::v4(), host, std::to_string(port), ec);
        if (ec || results.empty()) {
            error = ec ? ec.message() : "no address";
            return;
        }
        impl->socket.open(asio::ip::udp::v4(), ec);
        // Each step runs only if the previous one succeeded, so ec keeps the first failure for the
        // message.
        if (!ec) impl->socket.bind(asio::ip::udp::endpoint(asio::ip::udp::v4(), static_cast<unsigned short>(localPort)), ec);
        // Connecting UDP sends nothing: it fixes the peer, so sends need no address and datagrams
        // from elsewhere are filtered out.
        if (!ec) impl->socket.connect(*results.begin(), ec);
        if (ec) {
            error = ec.message();
            asio::error_code ignored;
            impl->socket.close(ignored);
            return;
        }
        // Read back from the socket because a requested port of 0 lets the system choose. It is
        // stored before open, so whoever sees the socket open also sees the port.
        impl->localPort = impl->socket.local_endpoint(ec).port();
        impl->open = true;
        ok = true;
    });
    return ok;
}

// Needs a successful Open first; otherwise it returns without calling done. Keep to one receive at
// a time, as the buffer and sender are shared.
void UdpSocket::AsyncReceive(size_t maxBytes, ReceiveHandler done) {
    auto impl = impl_;
    asio::post(NetWorker::Shared().context(), [impl, maxBytes, done] {
        if (impl->closed || !impl->open) return;
        impl->receiveBuffer.resize(maxBytes);
        impl->socket.async_receive_from(asio::buffer(impl->receiveBuffer), impl->sender,
            [impl, done](const asio::error_code& ec, size_t n) {
                if (impl->closed) return;
                if (ec) return done(nullptr, 0, ec.message());
                // An empty datagram arrives as size 0 with an empty error, so tell failures by the
                // error text.
                done(impl->receiveBuffer.data(), n, "");
            });
    });
}

void UdpSocket::AsyncSend(std::vector<uint8_t> bytes, SendHandler done) {
    auto impl = impl_;
    // Both lambdas share this one vector, which keeps the bytes in place until the send completes.
    // Each send is a whole datagram, so no queue is needed.
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    asio::post(NetWorker::Shared().context(), [impl, data, done] {
        if (impl->closed) return;
        if (!impl->open) {
            if (done) done("socket is not open");
            return;
        }
        impl->socket.async_send(asio::buffer(*data), [impl, data, done](const asio::error_code& ec, size_t) {
            if (impl->closed) return;
            if (done) done(ec ? ec.message() : "");
        });
    });
}

int UdpSocket::LocalPort() const { return impl_->localPort; }

bool UdpSocket::IsOpen() const { return impl_->open && !impl_->closed; }

void UdpSocket::Close() {
    // The destructor calls this too, so a repeated call must do nothing.
    if (impl_->closed.exchange(true)) return;
    auto impl = impl_;
    NetWorker::Shared().RunAndWait([impl] {
        asio::error_code ignored;
        impl->socket.close(ignored);
        impl->open = false;
    });
}

}  // namespace hf
