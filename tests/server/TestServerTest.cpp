// The test server against peers that misbehave: floods of valid answers, names that try to forge
// log lines, connections that never speak, bad datagrams in a loop.
#include "server/TestServer.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <algorithm>
#include <poll.h>
#include <thread>

#include "game/net/Packet.h"
#include "server/LineLimiter.h"

namespace hf::testing {
namespace {

using namespace std::chrono_literals;
using server::ClientRecord;
using server::ServerOptions;
using server::TestServer;

// Builds one framed answer. WriteLength comes last because the length depends on the id and name
// written before it. Each result is a whole frame, so several can be joined and sent in one write.
std::vector<uint8_t> Answer(int32_t id, const std::string& name) {
    Packet p(static_cast<int32_t>(ClientPackets::welcomeReceived));
    p.Write(id);
    p.Write(name);
    p.WriteLength();
    return p.ToArray();
}

// A peer on loopback that speaks raw bytes.
class Peer {
public:
    explicit Peer(int port) {
        socket_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    }
    // Reads the welcome and gives the id it carries.
    int32_t ReadWelcome() {
        // A frame opens with a four-byte length that does not count itself. It is decoded through
        // Packet too, and both reads block until their buffers are full.
        uint8_t length[4];
        asio::read(socket_, asio::buffer(length));
        Packet size(std::vector<uint8_t>(length, length + 4));
        std::vector<uint8_t> body(static_cast<size_t>(size.ReadInt()));
        asio::read(socket_, asio::buffer(body));
        Packet welcome(body);
        // Fields come out in the order they were written, so an int and a string are read and
        // dropped to reach the id.
        welcome.ReadInt();
        welcome.ReadString();
        return welcome.ReadInt();
    }
    void Send(const std::vector<uint8_t>& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    void Close() { socket_.close(); }
    // True when the server closes this connection within three seconds.
    bool ClosedByServer() {
        // A closed connection makes the socket readable, so poll wakes on it; a timeout or a poll
        // error gives false. Unread data would wake it as well and let the one-byte read succeed,
        // also giving false, so the welcome must be read first.
        pollfd wait{socket_.native_handle(), POLLIN, 0};
        if (::poll(&wait, 1, 3000) <= 0) return false;
        uint8_t byte = 0;
        asio::error_code ec;
        socket_.read_some(asio::buffer(&byte, 1), ec);
        return ec == asio::error::eof || ec == asio::error::connection_reset;
    }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context io_;
    asio::ip::tcp::socket socket_{io_};
};

class TestServerTest : public ::testing::Test {
protected:
    void Start(ServerOptions options) {
        // Port 0 lets the system pick a free one; the tests ask server->port() for it.
        options.port = 0;
        server = std::make_unique<TestServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }
    bool AnyLine(const std::function<bool(const std::string&)>& test) {
        const auto lines = server->Lines();
        return std::any_of(lines.begin(), lines.end(), test);
    }
    // Polls the kept lines until one passes `test` or `timeout` passes.
    bool WaitForLine(const std::function<bool(const std::string&)>& test, std::chrono::milliseconds timeout = 5s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (AnyLine(test)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return AnyLine(test);
    }
    static bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

    std::unique_ptr<TestServer> server;
};

TEST_F(TestServerTest, AFloodOfValidAnswersKeepsOnlyTheLatestLinesAndCountsWhatItHeldBack) {
    ServerOptions options;
    options.keptLines = 50;
    Start(options);
    constexpr int kAnswers = 20000;
    {
        // Lives in its own block: leaving it closes the connection, which the wait below looks
        // for.
        Peer peer(server->port());
        const int32_t id = peer.ReadWelcome();
        std::vector<uint8_t> flood;
        for (int i = 0; i < kAnswers; ++i) {
            const auto frame = Answer(id, "Ada " + std::to_string(i));
            flood.insert(flood.end(), frame.begin(), frame.end());
        }
        peer.Send(flood);
    }
    // The close reaches the server behind the bytes sent before it, so the answers are counted
    // only once the client shows as disconnected.
    ASSERT_TRUE(server->WaitFor([](const auto& list) { return !list.empty() && !list[0].connected; }, 10s));
    EXPECT_EQ(server->Clients()[0].answers, kAnswers) << "every answer was read";
    EXPECT_EQ(server->Clients()[0].name, "Ada " + std::to_string(kAnswers - 1));
    EXPECT_LE(server->Lines().size(), options.keptLines);
    EXPECT_LT(server->LinesSaid(), 100) << "a burst of answers is said, the rest counted";
    // Stopped before the search because the last count may still be held back in an open window.
    server->Stop();
    EXPECT_TRUE(AnyLine([](const std::string& l) { return Has(l, " more lines like this in the last 1 s were not shown: answered"); }));
}

TEST_F(TestServerTest, APeersNameIsPrintedEscapedSoItCannotForgeOrCutALine) {
    Start({});
    Peer peer(server->port());
    const int32_t id = peer.ReadWelcome();
    const std::string forged = "Eve\nclient 9 answered as \"root\"";
    peer.Send(Answer(id, forged));
    // The length is given because the text holds a NUL that would end a plain literal: 3 + 1 + 3 +
    // 1 + 3 = 11 characters.
    peer.Send(Answer(id, std::string("Nul\0cut\x1b[2J", 11)));
    ASSERT_TRUE(server->WaitFor([](const auto& list) { return !list.empty() && list[0].answers == 2; }, 5s));
    // Waits for the second name's line; the first answer was sent earlier on the same connection,
    // so its line can be looked up without waiting.
    ASSERT_TRUE(WaitForLine([](const std::string& l) { return Has(l, "Nul\\x00cut\\x1b[2J"); })) << "the whole name, escaped";
    EXPECT_TRUE(AnyLine([](const std::string& l) {
        return Has(l, "answered as \"Eve\\nclient 9 answered as \\\"root\\\"\"");
    }));
    for (const std::string& line : server->Lines()) {
        EXPECT_EQ(line.find_first_of(std::string("\n\r\x1b\0", 4)), std::string::npos) << line;
    }
    EXPECT_EQ(server->Clients()[0].name, std::string("Nul\0cut\x1b[2J", 11)) << "the record keeps what was sent";
}

TEST_F(TestServerTest, SilentConnectionsAreDroppedSoTheyCannotHoldEverySlot) {
    ServerOptions options;
    options.maxClients = 2;
    options.answerSeconds = 0.5;
    options.idleSeconds = 1.2;
    Start(options);
    // Two peers fill both slots, so the player further down can get in only once one is dropped.
    Peer silent1(server->port());
    Peer silent2(server->port());
    silent1.ReadWelcome();
    silent2.ReadWelcome();
    // Bytes that are not an answer do not keep a connection.
    silent2.Send({1, 0});
    EXPECT_TRUE(silent1.ClosedByServer());
    EXPECT_TRUE(silent2.ClosedByServer());
    EXPECT_TRUE(WaitForLine([](const std::string& l) { return Has(l, "did not answer the welcome within 0.5 s and was dropped"); }));

    // A slot is free again; a client that answered stays past the answer limit, then is dropped
    // once it has been silent for the idle limit.
    Peer player(server->port());
    const int32_t id = player.ReadWelcome();
    player.Send(Answer(id, "Ada"));
    // 800 ms lies past the 0.5 s answer limit but short of the 1.2 s idle limit, so a client still
    // connected here must have had its answer accepted.
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(server->WaitFor([id](const auto& list) {
        return std::any_of(list.begin(), list.end(), [id](const ClientRecord& r) { return r.id == id && r.connected && r.answered; });
    }, 1ms)) << "answered in time";
    EXPECT_TRUE(player.ClosedByServer());
    EXPECT_TRUE(WaitForLine([](const std::string& l) { return Has(l, "was silent for 1.2 s and was dropped"); }));
}

TEST_F(TestServerTest, BadDatagramsInALoopCostAFewLinesAndACount) {
    Start({});
    asio::io_context io;
    asio::ip::udp::socket udp(io, asio::ip::udp::endpoint(asio::ip::udp::v4(), 0));
    const asio::ip::udp::endpoint to(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server->port()));
    // Low byte first this is 0x0539, the 1337 looked for in the lines below.
    const uint8_t unknownClient[4] = {0x39, 0x05, 0, 0};
    for (int i = 0; i < 3000; ++i) udp.send_to(asio::buffer(unknownClient), to);
    // The count is said only after its window ends, so seeing it means the burst lines came before
    // it.
    ASSERT_TRUE(WaitForLine([](const std::string& l) {
        return Has(l, "more lines like this in the last 1 s were not shown: UDP datagram from an unknown client");
    }));
    const auto lines = server->Lines();
    const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return Has(l, "from unknown client 1337"); });
    EXPECT_GE(said, 1);
    EXPECT_LE(said, 20) << "at most the burst a second";
}

TEST(LineLimiterTest, ABurstOfAKindIsSaidThenCountedAndTheCountSaidOnceTheWindowIsOver) {
    server::LineLimiter limiter(2, 1s);
    // Time is passed in rather than read from a clock, so the test moves it by hand and never
    // sleeps.
    const auto t0 = std::chrono::steady_clock::time_point{} + 100s;
    std::vector<std::string> said;
    // Five lines within 4 ms against a burst of two: "bad 0" and "bad 1" pass, three are held.
    for (int i = 0; i < 5; ++i) {
        for (auto& l : limiter.Pass("bad", "bad " + std::to_string(i), t0 + std::chrono::milliseconds(i))) said.push_back(l);
    }
    for (auto& l : limiter.Pass("good", "good", t0)) said.push_back(l);
    EXPECT_EQ(said, (std::vector<std::string>{"bad 0", "bad 1", "good"})) << "kinds are limited apart";
    EXPECT_TRUE(limiter.Flush(t0 + 500ms).empty()) << "the window is not over";
    EXPECT_EQ(limiter.Flush(t0 + 1s), (std::vector<std::string>{"... 3 more lines like this in the last 1 s were not shown: bad"}));
    EXPECT_TRUE(limiter.Flush(t0 + 2s).empty()) << "said once";
    EXPECT_EQ(limiter.Pass("bad", "bad again", t0 + 3s), (std::vector<std::string>{"bad again"}));
    // "bad again" and "b" use up the new window's burst, so "c" is held and the next Pass, two
    // seconds later, gives its count ahead of "d".
    limiter.Pass("bad", "b", t0 + 3s);
    limiter.Pass("bad", "c", t0 + 3s);
    EXPECT_EQ(limiter.Pass("bad", "d", t0 + 5s),
              (std::vector<std::string>{"... 1 more lines like this in the last 1 s were not shown: bad", "d"}));
    // "d" and "e" fill the burst and "f" is held. The window is still open, so it is the true
    // argument that brings the count out.
    limiter.Pass("bad", "e", t0 + 5s);
    limiter.Pass("bad", "f", t0 + 5s);
    EXPECT_EQ(limiter.Flush(t0 + 5s, true).size(), 1u) << "the end says what is still held";
}

}  // namespace
}  // namespace hf::testing
