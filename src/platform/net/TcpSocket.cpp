/*
 * Runs a TCP client connection on the shared network worker. Connect, read and write copy the
 * shared state pointer into a task posted to the worker, where the socket, timer and write queue
 * are used; atomics let other threads ask for the port and open state. Completions hold that
 * pointer too, so the state outlives the TcpSocket until the last of them has run. Close raises
 * the closed flag first, and completions check it before calling back.
 */
#include "platform/net/TcpSocket.h"

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>

#include "platform/net/NetWorker.h"

namespace hf {

struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
    asio::ip::tcp::socket socket{NetWorker::Shared().context()};
    asio::ip::tcp::resolver resolver{NetWorker::Shared().context()};
    asio::steady_timer timer{NetWorker::Shared().context()};
    std::vector<uint8_t> readBuffer;
    // The front entry is the write in progress and owns the bytes being sent, so it stays until
    // that write completes.
    std::deque<std::pair<std::vector<uint8_t>, WriteHandler>> writes;
    std::atomic<bool> closed{false};
    std::atomic<bool> open{false};
    std::atomic<int> localPort{0};
    int receiveBytes = 0;
    int sendBytes = 0;
    // Worker thread: the current connect has reported. Closing the socket on a timeout ends the
    // pending connect as aborted, and that later completion must not report a second time.
    bool connectReported = false;

    static std::string Text(const asio::error_code& ec) {
        return ec == asio::error::connection_reset ? kReset : ec.message();
    }

    void Fail(const ConnectHandler& done, const std::string& error) {
        if (connectReported) return;
        connectReported = true;
        timer.cancel();
        asio::error_code ignored;
        socket.close(ignored);
        if (!closed) done(error);
    }

    void Connected(const ConnectHandler& done) {
        if (connectReported) return;
        connectReported = true;
        timer.cancel();
        asio::error_code ignored;
        // A size of 0 or less keeps the system's default, and a refused option does not fail the
        // connect.
        if (receiveBytes > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBytes), ignored);
        if (sendBytes > 0) socket.set_option(asio::socket_base::send_buffer_size(sendBytes), ignored);
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        const auto local = socket.local_endpoint(ignored);
        localPort = ignored ? 0 : local.port();
        // Set before done runs, so the handler already sees IsOpen() true.
        open = true;
        if (!closed) done("");
    }

    // Sends the front entry and calls itself again on completion, so one async_write runs at a
    // time and buffers cannot interleave. After a failed write the queue still moves on to the
    // next entry.
    void WriteNext() {
        if (writes.empty() || closed) return;
        auto self = shared_from_this();
        asio::async_write(socket, asio::buffer(writes.front().first), [self](const asio::error_code& ec, size_t) {
            WriteHandler done = std::move(self->writes.front().second);
            self->writes.pop_front();
            if (self->closed) return;
            if (done) done(ec ? ec.message() : "");
            self->WriteNext();
        });
    }
};

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>()) {}

TcpSocket::~TcpSocket() { Close(); }

// Connected reads these plain fields on the worker, so set them before AsyncConnect.
void TcpSocket::SetBufferSizes(int receiveBytes, int sendBytes) {
    impl_->receiveBytes = receiveBytes;
    impl_->sendBytes = sendBytes;
}

void TcpSocket::AsyncConnect(const std::string& host, int port, double timeoutSeconds, ConnectHandler done) {
    auto impl = impl_;
    asio::post(NetWorker::Shared().context(), [impl, host, port, timeoutSeconds, done] {
        if (impl->closed) return;
        impl->connectReported = false;
        // One deadline covers resolving and connecting together; 2.5 seconds becomes 2500 ms, and
        // fractions of a millisecond are dropped.
        impl->timer.expires_after(std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000.0)));
        impl->timer.async_wait([impl, done](const asio::error_code& ec) {
            if (ec || impl->open) return;  // cancelled: the connect finished first
            impl->resolver.cancel();
            impl->Fail(done, kTimedOut);
        });
        impl->resolver.async_resolve(host, std::to_string(port),
            [impl, done](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
                if (impl->closed) return;
                if (ec) return impl->Fail(done, Impl::Text(ec));
                asio::async_connect(impl->socket, results,
                    [impl, done](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                        if (impl->closed) return;
                        if (ec2) return impl->Fail(done, Impl::Text(ec2));
                        impl->Connected(done);
                    });
            });
    });
}

void TcpSocket::AsyncRead(size_t maxBytes, ReadHandler done) {
    auto impl = impl_;
    asio::post(NetWorker::Shared().context(), [impl, maxBytes, done] {
        if (impl->closed) return;
        // Reads share this buffer: the pointer passed to done holds only until the next read, and
        // one read must complete before another starts.
        impl->readBuffer.resize(maxBytes);
        impl->socket.async_read_some(asio::buffer(impl->readBuffer), [impl, done](const asio::error_code& ec, size_t n) {
            if (impl->closed) return;
            if (ec == asio::error::eof) return done(nullptr, 0, "");
            if (ec) return done(nullptr, 0, Impl::Text(ec));
            done(impl->readBuffer.data(), n, "");
        });
    });
}

void TcpSocket::AsyncWrite(std::vector<uint8_t> bytes, WriteHandler done) {
    auto impl = impl_;
    asio::post(NetWorker::Shared().context(), [impl, bytes = std::move(bytes), done]() mutable {
        if (impl->closed) return;
        impl->writes.emplace_back(std::move(bytes), std::move(done));
        // Size 1 means the queue was idle; otherwise the running write's completion picks this
        // entry up. A handler that queues another write only posts it, so this check cannot fall
        // between pop_front and WriteNext.
        if (impl->writes.size() == 1) impl->WriteNext();
    });
}

int TcpSocket::LocalPort() const { return impl_->localPort; }

bool TcpSocket::IsOpen() const { return impl_->open && !impl_->closed; }

void TcpSocket::Close() {
    // The exchange lets one call do the closing; later ones, the destructor's included, return
    // here. Setting the flag before the wait silences completions already queued.
    if (impl_->closed.exchange(true)) return;
    auto impl = impl_;
    NetWorker::Shared().RunAndWait([impl] {
        asio::error_code ignored;
        impl->timer.cancel();
        impl->resolver.cancel();
        impl->socket.close(ignored);
        impl->open = false;
    });
}

}  // namespace hf
