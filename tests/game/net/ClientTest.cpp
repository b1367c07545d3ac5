// The network client against a server on loopback: the welcome handshake, the threads its
// handlers run on, and what the lobby screen says when the server cannot be reached or drops.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <asio.hpp>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "game/net/Client.h"
#include "game/net/ClientHandle.h"
#include "game/net/LobbyUI.h"
#include "game/net/ThreadManager.h"
#include "platform/core/Log.h"
#include "platform/net/TcpSocket.h"
#include "platform/ui/Ui.h"
#include "scenes/front/NetLobbyScene.h"
#include "server/TestServer.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

using namespace std::chrono_literals;

// A server that says what the test tells it to, byte for byte.
class RawServer {
public:
    // Port 0 lets the system pick a free port, which port() then reports. The acceptor listens
    // from here on, so a client can connect even before the thread reaches its accept.
    RawServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {}
    ~RawServer() {
        asio::error_code ignored;
        socket_.close(ignored);
        // Destroying a std::thread that is still joinable ends the program. The join returns once
        // the accept and the write are over, so a test that starts the thread also connects a
        // client.
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }
    // Accepts one client on a thread and writes `bytes` to it.
    void AcceptAndSend(std::vector<uint8_t> bytes) {
        // The bytes move into the thread's own closure, as the parameter is gone when this call
        // returns. The socket is a member and stays open after the write, so the client sees no
        // close from this side while the server object lives.
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            asio::error_code ec;
            acceptor_.accept(socket_, ec);
            if (!ec) asio::write(socket_, asio::buffer(bytes), ec);
        });
    }

    // Accepts one client on a thread, writes `bytes`, waits `delayMs` and resets the connection (RST).
    void AcceptSendAndReset(std::vector<uint8_t> bytes, int delayMs) {
        thread_ = std::thread([this, bytes = std::move(bytes), delayMs] {
            asio::error_code ec;
            acceptor_.accept(socket_, ec);
            if (ec) return;
            if (!bytes.empty()) asio::write(socket_, asio::buffer(bytes), ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            // Lingering for zero seconds makes the close below drop the connection with a reset. A
            // plain close would end it in the orderly way, which is a different event for the
            // client.
            socket_.set_option(asio::socket_base::linger(true, 0), ec);
            socket_.close(ec);
        });
    }

private:
    // Declared first because the acceptor and the socket are built on it, and members are
    // destroyed in reverse order.
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket socket_{io_};
    std::thread thread_;
};

// Builds one complete frame as it travels on the wire. The length is written after the fields
// because it can count only what is already in the packet. An empty callback gives a frame with an
// id and no fields.
std::vector<uint8_t> Frame(const std::function<void(Packet&)>& fields, int32_t id) {
    Packet p(id);
    fields(p);
    p.WriteLength();
    return p.ToArray();
}

// Packet id 1 is the welcome, the same key the handler table uses. The argument is the id given to
// the player, and it follows the message text; the client reads the two in that order.
std::vector<uint8_t> Welcome(int32_t id) {
    return Frame([id](Packet& p) {
        p.Write("hello");
        p.Write(id);
    }, 1);
}

class ClientTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The queue is static, so actions left by an earlier test would otherwise run during this
        // one's first frames.
        ThreadManager::Clear();
    }
    void TearDown() override {
        // The server exists only in tests that called StartServer. It stops before the engine goes
        // down.
        if (server) server->Stop();
        GameSceneFixture::TearDown();
    }
    // The online lobby aimed at `port`, with `name` typed into its field.
    void OpenLobby(int port, const std::string& name) {
        // The client takes its port from the prefs, so the value has to be there before the lobby
        // is opened and connects.
        PlayerPrefs::SetInt(Client::kPortKey, port);
        engine().scenes().LoadNow(NetLobbyScene::kName);
        Step();
        lobby()->username->SetText(name);
    }
    void StartServer() {
        server::ServerOptions options;
        // Port 0 asks for a free port; tests read the real one back through server->port().
        options.port = 0;
        server = std::make_unique<server::TestServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }
    // Steps frames (with a little wall time for the sockets) until `done` or five seconds pass.
    bool StepUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit at five seconds even if the system time is changed.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < until) {
            Step();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        // One last look, in case the condition came true during the final sleep.
        return done();
    }
    // Dereferences the instance, so the lobby has to be open. Is() checks for null itself and can
    // be called at any time.
    Client& client() { return *Client::instance; }
    LobbyUI* lobby() { return LobbyUI::instance; }
    bool Is(Client::Status s) { return Client::instance && Client::instance->status == s; }

    std::unique_ptr<server::TestServer> server;
};

TEST_F(ClientTest, TheWelcomeIsAnsweredWithItsIdAndTheTypedNameThenUdpOpensOnTheTcpPort) {
    LogCapture log;
    StartServer();
    OpenLobby(server->port(), "  Ada  ");
    lobby()->ConnectToServer();
    EXPECT_FALSE(lobby()->menu->activeSelf()) << "connecting hides the menu";
    std::thread::id handledOn;
    // Wrap the welcome handler (looked up when the frame is dispatched, on the main thread).
    Client::packetHandlers[1] = [&handledOn](Packet& p) {
        // Notes the thread, then passes the packet on to the usual handler so that the handshake
        // continues.
        handledOn = std::this_thread::get_id();
        ClientHandle::welcome(p);
    };
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Welcomed); })) << client().statusText;
    EXPECT_EQ(handledOn, std::this_thread::get_id()) << "handlers run on the main thread";
    const int tcpPort = client().tcp->socket->LocalPort();
    // The answer travels over TCP and the port is learned from a UDP datagram, so they can arrive
    // at different moments. Waiting for both keeps the record below from being read half filled.
    ASSERT_TRUE(server->WaitFor([](const auto& list) { return !list.empty() && list[0].answered && list[0].udpPort; }, 5s));
    const server::ClientRecord record = server->Clients()[0];
    EXPECT_EQ(record.id, client().myId);
    EXPECT_TRUE(record.idMatched);
    EXPECT_EQ(record.name, "Ada") << "the name is trimmed";
    EXPECT_EQ(record.udpPort, tcpPort) << "UDP opens on the TCP socket's local port";
    EXPECT_TRUE(log.Contains("initialized packets"));
    EXPECT_TRUE(log.Contains("server message : Welcome to the server!"));
    // Gives the lobby a frame to show the client's new status.
    Step();
    EXPECT_EQ(lobby()->status->text, "Connected as player " + std::to_string(record.id));
}

TEST_F(ClientTest, ALongNameIsCutAtItsCharactersNeverInsideOne) {
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += "\xC3\xA9";  // é
    // Nothing connects in this test, so the port is never used. The typed name is 30 characters of
    // two bytes each, 60 bytes in all, and the 24 characters kept make 48 bytes. Counting bytes as
    // characters would keep just 12 of them.
    OpenLobby(9, typed);
    std::string kept;
    for (int i = 0; i < 24; ++i) kept += "\xC3\xA9";
    EXPECT_EQ(lobby()->TypedName(), kept);
}

TEST_F(ClientTest, AServerThatCannotBeReachedSaysSoAndGivesTheControlsBack) {
    LogCapture log;
    int port = 0;
    {
        // A port nobody listens on: bound for a moment, then closed.
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    }
    OpenLobby(port, "Ada");
    lobby()->ConnectToServer();
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Failed); })) << client().statusText;
    Step();
    // Looks for the start of the message only, because the system's reason for the failure follows
    // it.
    EXPECT_NE(lobby()->status->text.find("Could not connect to 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << lobby()->status->text;
    EXPECT_TRUE(lobby()->menu->activeSelf());
    EXPECT_TRUE(lobby()->nameBar->activeSelf());
    EXPECT_EQ(log.Count("", LogLevel::Error), 0) << "an offline player is no error";
}

TEST_F(ClientTest, AServerGoneMidSessionIsShownAsALostConnection) {
    StartServer();
    OpenLobby(server->port(), "Ada");
    lobby()->ConnectToServer();
    // The session has to be welcomed before the drop, so that the ending is a lost connection and
    // not a failed connect.
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Welcomed); }));
    server->DropClients();
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Lost); }));
    Step();
    EXPECT_EQ(lobby()->status->text, "Connection to the server lost. Playing offline.");
    EXPECT_TRUE(lobby()->menu->activeSelf());
    // The game plays on: the menu is reachable from the lobby.
    EXPECT_TRUE(engine().scenes().Has("menu"));
}

TEST_F(ClientTest, AnOversizedFrameClosesTheConnectionWithALogLine) {
    LogCapture log;
    RawServer raw;
    std::vector<uint8_t> bytes = Welcome(3);
    // The length is little-endian, so these four bytes read as 0x7FFFFFFF, the 2147483647 in the
    // expected log line.
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F}) bytes.push_back(b);  // a 2 GiB frame follows
    raw.AcceptAndSend(bytes);
    OpenLobby(raw.port(), "Ada");
    lobby()->ConnectToServer();
    // The raw server keeps its socket open, so this status can come only from the client closing
    // the connection itself.
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Lost); })) << client().statusText;
    EXPECT_TRUE(log.Contains("Closing the server connection: frame length 2147483647", LogLevel::Error));
    EXPECT_EQ(client().myId, 3) << "the welcome before it was still handled";
}

TEST_F(ClientTest, APacketWithoutAHandlerIsLoggedAndDropped) {
    LogCapture log;
    RawServer raw;
    // The unknown frame and a valid welcome go out as one run of bytes. Receiving id 4 shows that
    // the client skipped just the one frame and kept its place in the stream.
    std::vector<uint8_t> bytes = Frame([](Packet& p) { p.Write(int32_t{1}); }, 99);
    const std::vector<uint8_t> welcome = Welcome(4);
    bytes.insert(bytes.end(), welcome.begin(), welcome.end());
    raw.AcceptAndSend(bytes);
    OpenLobby(raw.port(), "Ada");
    lobby()->ConnectToServer();
    ASSERT_TRUE(StepUntil([&] { return client().myId == 4; })) << client().statusText;
    EXPECT_TRUE(log.Contains("Packet id 99 has no handler; dropped", LogLevel::Warning));
}

TEST_F(ClientTest, UdpDatagramsShorterThanFourBytesAreIgnored) {
    LogCapture log;
    StartServer();
    OpenLobby(server->port(), "Ada");
    lobby()->ConnectToServer();
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Welcomed); }));
    // Until the client's first datagram has arrived, the server has no UDP port to send to.
    ASSERT_TRUE(server->WaitFor([](const auto& list) { return !list.empty() && list[0].udpPort; }, 5s));
    server->SendUdp(client().myId, {1, 2});
    // A well-formed packet with an unknown id serves as a marker. Once its warning appears, the
    // two-byte datagram sent ahead of it has had its turn.
    server->SendUdp(client().myId, Frame([](Packet&) {}, 77));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Packet id 77 has no handler"); }));
    EXPECT_FALSE(log.Contains("Short UDP datagram"));
    // One warning for two datagrams: the short one never got as far as the handler lookup.
    EXPECT_EQ(log.Count("has no handler"), 1);
}

TEST_F(ClientTest, TheTestServerExecutableWelcomesTheLobbyAndQuitsAfterTheHandshake) {
    // Port 0: the server picks a free one and prints it on its first line.
    FILE* out = popen((std::string(HEROFRONT_SERVER_BINARY) + " --port 0 --quit-after 1 --seconds 20").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[256] = {};
    // Blocks until the server prints its first line, which it does once it listens.
    ASSERT_NE(fgets(line, sizeof line, out), nullptr);
    const std::string first = line;
    const size_t colon = first.rfind(':');
    ASSERT_NE(first.find("listening on 127.0.0.1:"), std::string::npos) << first;
    OpenLobby(std::stoi(first.substr(colon + 1)), "Grace");
    lobby()->ConnectToServer();
    EXPECT_TRUE(StepUntil([&] { return Is(Client::Status::Welcomed); })) << client().statusText;
    std::string rest;
    while (fgets(line, sizeof line, out)) rest += line;
    // The loop above reads to the end of the output, so the server has finished writing by now.
    // Zero means that it exited normally with code 0.
    EXPECT_EQ(pclose(out), 0);
    EXPECT_NE(rest.find("answered as \"Grace\""), std::string::npos) << rest;
    EXPECT_NE(rest.find("opened UDP from port " + std::to_string(client().tcp->socket->LocalPort())), std::string::npos)
        << rest;
}

// Every way a connection can end says what happened, and says it once: a later completion of
// the same attempt does not write over it.
TEST_F(ClientTest, AConnectThatTimesOutSaysSoAndKeepsSaying) {
    // A listener that never accepts, its queue filled: the client's connect is never answered.
    asio::io_context io;
    // Opened, bound and set listening step by step so that the queue length can be given as 0.
    asio::ip::tcp::acceptor silent(io);
    silent.open(asio::ip::tcp::v4());
    silent.bind(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    silent.listen(0);
    // Non-blocking connects that fill the accept queue (a blocking one would wait for minutes).
    struct Filler {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // The descriptor must stay open for the whole test, since closing it could free a place in
        // the queue.
        ~Filler() { ::close(fd); }
    };
    // Held by pointer because a Filler closes its descriptor when destroyed. Stored by value, the
    // copies made as the vector grows would close descriptors still in use.
    std::vector<std::unique_ptr<Filler>> filling;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Socket addresses hold the port and the address in network byte order.
    to.sin_port = htons(silent.local_endpoint().port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Four connects are more than a queue of length 0 takes in. Their results are ignored, as a
    // non-blocking connect normally returns before it is complete.
    for (int i = 0; i < 4; ++i) {
        filling.push_back(std::make_unique<Filler>());
        ::connect(filling.back()->fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    OpenLobby(silent.local_endpoint().port(), "Ada");
    // The client comes with the lobby, so the limit is set after OpenLobby, and before the connect
    // that it applies to. The same 0.3 appears in the expected text.
    client().connectTimeoutSeconds = 0.3;
    lobby()->ConnectToServer();
    ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Failed); })) << client().statusText;
    const std::string expected =
        "The server at 127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + " did not answer within 0.3 s. Playing offline.";
    EXPECT_EQ(client().statusText, expected);
    // Twenty rounds of at least 5 ms leave a tenth of a second for a late completion of the
    // abandoned connect to arrive.
    for (int i = 0; i < 20; ++i) {
        Step();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(client().statusText, expected) << "nothing later writes over it";
    EXPECT_EQ(lobby()->status->text, expected);
}

// A server that takes the connection and resets it at once: the reset can reach the client
// before or after its connect completes, and either way the connection was made, then lost.
TEST_F(ClientTest, AResetAfterTheConnectionWasMadeIsALostConnectionNotAFailedConnect) {
    // Without a delay either side of the race can win, so that case runs three times. With 100 ms
    // the connect normally completes well before the reset.
    for (const int delayMs : {0, 0, 0, 100}) {
        SCOPED_TRACE(delayMs);
        RawServer raw;
        raw.AcceptSendAndReset({}, delayMs);
        OpenLobby(raw.port(), "Ada");
        lobby()->ConnectToServer();
        // Accepts either ending, so that a wrong one is reported by the checks below at once
        // instead of running into the five-second limit.
        ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Lost) || Is(Client::Status::Failed); })) << client().statusText;
        EXPECT_EQ(client().statusText, "Connection to the server lost. Playing offline.");
        EXPECT_EQ(client().status, Client::Status::Lost);
    }
    // The connect's own report of the reset (which side of the race wins depends on the machine).
    struct Case {
        std::string error;
        Client::Status status;
        std::string text;
    };
    const Case cases[] = {
        {TcpSocket::kReset, Client::Status::Lost, "Connection to the server lost. Playing offline."},
        {TcpSocket::kTimedOut, Client::Status::Failed, "The server at 127.0.0.1:9 did not answer within 5 s. Playing offline."},
        {"Connection refused", Client::Status::Failed, "Could not connect to 127.0.0.1:9 (Connection refused). Playing offline."},
    };
    for (const Case& c : cases) {
        OpenLobby(9, "Ada");
        // Called directly, without ConnectToServer, so the outcome does not depend on the network.
        // Port 9 matters only for the text, and the 5 s is the client's timeout when a test does
        // not change it.
        client().ConnectFailed(c.error);
        EXPECT_EQ(client().status, c.status) << c.error;
        EXPECT_EQ(client().statusText, c.text);
    }
}

TEST_F(ClientTest, AMalformedWelcomeEndsTheConnectionWithAClearStatus) {
    struct Case {
        const char* what;
        std::vector<uint8_t> welcome;
    };
    // The frames themselves are well formed, so they reach the welcome handler and fail there. The
    // first ends after the text, the second announces a 500-byte string with nothing behind it,
    // and the third has no fields.
    const Case cases[] = {
        {"no id", Frame([](Packet& p) { p.Write("hello"); }, 1)},
        {"a string past the end", Frame([](Packet& p) { p.Write(int32_t{500}); }, 1)},
        {"nothing", Frame([](Packet&) {}, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        RawServer raw;
        raw.AcceptAndSend(c.welcome);
        OpenLobby(raw.port(), "Ada");
        lobby()->ConnectToServer();
        ASSERT_TRUE(StepUntil([&] { return Is(Client::Status::Failed); })) << client().statusText;
        EXPECT_EQ(client().statusText, "The server's welcome could not be read. Playing offline.");
        // No id was taken from the broken packet.
        EXPECT_EQ(client().myId, 0);
        EXPECT_TRUE(log.Contains("Bad welcome from the server", LogLevel::Error));
        Step();
        EXPECT_TRUE(lobby()->menu->activeSelf()) << "the player can retry or leave";
    }
}

TEST_F(ClientTest, TheServersMessageIsLoggedEscaped) {
    LogCapture log;
    RawServer raw;
    raw.AcceptAndSend(Frame([](Packet& p) {
        // Holds an escape sequence, a bell and a line break. Written out raw, the break would put
        // "forged line" on a log line of its own, like a separate entry.
        p.Write("hi\x1b]0;owned\x07\nforged line");
        p.Write(int32_t{2});
    }, 1));
    OpenLobby(raw.port(), "Ada");
    lobby()->ConnectToServer();
    ASSERT_TRUE(StepUntil([&] { return client().myId == 2; })) << client().statusText;
    // The doubled backslashes stand for single ones, so the log shows the control characters
    // spelled out as visible text. The two checks below make sure that the raw ones are gone.
    EXPECT_TRUE(log.Contains("server message : hi\\x1b]0;owned\\x07\\nforged line"));
    EXPECT_FALSE(log.Contains("\x1b"));
    EXPECT_FALSE(log.Contains("\nforged"));
}

TEST(ThreadManagerTest, ActionsFromAnotherThreadRunOnTheCallerOfUpdateMainInQueueOrder) {
    ThreadManager::Clear();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The counter is captured by value because the loop is over by the time the action
            // runs. The vectors outlive the actions, so references will do for them.
            ThreadManager::ExecuteOnMainThread([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    // After the join all three actions are queued, and the vectors can be read here without a
    // lock.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the main thread's update";
    ThreadManager::UpdateMain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // The worker has ended, so its id must not turn up; the actions ran inside UpdateMain on this
    // thread.
    for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadManagerTest, AnEmptyActionIsRefusedAndAnActionQueuedWhileRunningWaitsAFrame) {
    LogCapture log;
    ThreadManager::Clear();
    ThreadManager::ExecuteOnMainThread(nullptr);
    EXPECT_TRUE(log.Contains("No action to execute on main thread!"));
    int runs = 0;
    ThreadManager::ExecuteOnMainThread([&] {
        ++runs;
        // Queued while UpdateMain is running the outer action. The count goes to 1 in the first
        // update and to 2 in the second, so an action that queues itself again cannot keep one
        // frame running forever.
        ThreadManager::ExecuteOnMainThread([&] { ++runs; });
    });
    ThreadManager::UpdateMain();
    EXPECT_EQ(runs, 1);
    ThreadManager::UpdateMain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace hf::testing
