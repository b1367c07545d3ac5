// The TCP socket's reports: once per connect, with the texts its callers tell apart.
#include "platform/net/TcpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace hf {
namespace {

using namespace std::chrono_literals;

// Waits up to `timeout` for `done`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // The deadline uses the steady clock, so changes to the system time cannot stretch or cut the
    // wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && !done()) std::this_thread::sleep_for(5ms);
    // Asks once more after the deadline, so a condition met during the last sleep still counts.
    return done();
}

// A listening socket that never accepts leaves the connect hanging, so only the socket's own 0.2 s
// limit can end it.
TEST(TcpSocketTest, AConnectNobodyAnswersReportsTimedOutOnceAndNothingAfter) {
    asio::io_context io;
    asio::ip::tcp::acceptor silent(io);
    silent.open(asio::ip::tcp::v4());
    // Port 0 lets the system pick a free port, which is read back through local_endpoint().
    silent.bind(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    silent.listen(0);
    // Non-blocking connects that fill the accept queue, so the next connect is never answered.
    std::vector<int> filling;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(silent.local_endpoint().port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Being non-blocking, these connects return at once. The sockets stay open until the check is
    // over, as closing them could free places in the queue.
    for (int i = 0; i < 4; ++i) {
        filling.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(filling.back(), reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // The callback may run on another thread, so `reports` is only touched under this lock.
    std::mutex mutex;
    std::vector<std::string> reports;
    TcpSocket socket;
    socket.AsyncConnect("127.0.0.1", silent.local_endpoint().port(), 0.2, [&](const std::string& error) {
        std::lock_guard<std::mutex> hold(mutex);
        reports.push_back(error);
    });
    ASSERT_TRUE(WaitUntil([&] { std::lock_guard<std::mutex> hold(mutex); return !reports.empty(); }, 3s));
    std::this_thread::sleep_for(300ms);  // room for a second report, which must not come
    socket.Close();
    for (int fd : filling) ::close(fd);
    std::lock_guard<std::mutex> hold(mutex);
    // Comparing the whole list checks both the text and that there was exactly one report.
    EXPECT_EQ(reports, (std::vector<std::string>{TcpSocket::kTimedOut}));
}

TEST(TcpSocketTest, APeerThatResetsTheConnectionIsReportedAsAReset) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // accept blocks, so the peer runs on its own thread while the test drives the client.
    std::thread server([&] {
        asio::ip::tcp::socket peer(io);
        acceptor.accept(peer);
        // Gives the client time to connect and start its read before the reset arrives.
        std::this_thread::sleep_for(100ms);
        // Lingering with a zero timeout makes close() send a reset instead of the usual orderly
        // shutdown.
        peer.set_option(asio::socket_base::linger(true, 0));
        peer.close();
    });
    std::atomic<bool> connected{false};
    std::mutex mutex;
    // Marks "no report yet", which an empty string could not, since an empty error means success.
    std::string readError = "none";
    TcpSocket socket;
    socket.AsyncConnect("127.0.0.1", acceptor.local_endpoint().port(), 2.0, [&](const std::string& error) {
        connected = error.empty();
        if (!connected) return;
        // The read starts inside the connect callback, as soon as the connection stands. Its own
        // `error` parameter hides the outer one.
        socket.AsyncRead(64, [&](const uint8_t*, size_t, const std::string& error) {
            std::lock_guard<std::mutex> hold(mutex);
            readError = error;
        });
    });
    ASSERT_TRUE(WaitUntil([&] { std::lock_guard<std::mutex> hold(mutex); return readError != "none"; }, 3s));
    // The thread uses `io` and `acceptor` by reference, so it must finish before they go out of
    // scope.
    server.join();
    socket.Close();
    EXPECT_TRUE(connected);
    std::lock_guard<std::mutex> hold(mutex);
    EXPECT_EQ(readError, TcpSocket::kReset);
}

}  // namespace
}  // namespace hf
