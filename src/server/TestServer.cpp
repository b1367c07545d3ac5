/*
 * Runs a small TCP and UDP server for tests on one worker thread. Start opens the sockets, queues
 * the first operations and starts the thread; after that the handlers keep themselves going, a
 * client passing from Accept through Welcome, Read and HandleFrame to Drop. Sessions belong to the
 * worker and have no lock, so Stop, SendUdp and DropClients post their work to it. Records and
 * lines are shared under the mutex, and `changed` wakes WaitFor when they change.
 */
#include "server/TestServer.h"

#include <asio.hpp>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "game/net/FrameReader.h"
#include "game/net/Packet.h"
#include "game/net/PeerText.h"
#include "server/LineLimiter.h"

namespace hf::server {

namespace {
constexpr size_t kReadSize = 4096;
constexpr auto kLineWindow = std::chrono::seconds(1);

// Turns fractional seconds into clock ticks: 0.5 becomes 500 ms.
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// %g drops trailing zeros, so 2.0 reads "2 s" and 0.5 reads "0.5 s".
std::string SecondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}
}  // namespace

// Handlers hold the Impl through shared_from_this(), so it must be owned by a shared_ptr before
// any operation starts. `io` is declared ahead of the sockets and timers built on it and is
// therefore destroyed after them.
struct TestServer::Impl : std::enable_shared_from_this<TestServer::Impl> {
    // One TCP connection. Pending handlers share ownership with the `sessions` map, so a session
    // can outlive its removal by Drop until the last of them has run.
    struct Session {
        asio::ip::tcp::socket socket;
        int32_t id = 0;
        std::vector<uint8_t> readBuffer = std::vector<uint8_t>(kReadSize);
        Packet received;
        asio::steady_timer quiet;  // ends a connection that stays silent too long
        // Set by the first welcome answer that can be read in full; it moves WatchSilence from
        // answerSeconds to idleSeconds.
        bool answered = false;
        explicit Session(asio::io_context& io) : socket(io), quiet(io) {}
    };

    ServerOptions options;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    asio::ip::udp::socket udp{io};
    // Filled in by each receive, so it names the sender of the current datagram until ReceiveUdp
    // starts the next one.
    asio::ip::udp::endpoint udpSender;
    std::vector<uint8_t> udpBuffer = std::vector<uint8_t>(kReadSize);
    std::map<int32_t, std::shared_ptr<Session>> sessions;  // worker thread only
    std::map<int32_t, asio::ip::udp::endpoint> udpClients;  // worker thread only
    std::thread thread;
    // Written in Start before the worker exists, which is why port() can read it without the lock.
    int boundPort = 0;
    std::unique_ptr<LineLimiter> limiter;  // worker thread only
    asio::steady_timer flushTimer{io};

    mutable std::mutex mutex;  // guards what tests read: records and lines
    mutable std::condition_variable changed;
    // A client that leaves keeps its record, marked as not connected, until its id is given out
    // again.
    std::map<int32_t, ClientRecord> records;
    std::deque<std::string> lines;
    // Counts lines that have since been pushed out of `lines` too, so it can exceed keptLines.
    long long linesSaid = 0;

    // `kind` groups lines for the rate limit: one fixed text per kind of event.
    void Say(const std::string& kind, const std::string& line) {
        for (const std::string& said : limiter->Pass(kind, line, std::chrono::steady_clock::now())) Keep(said);
    }

    void Keep(const std::string& line) {
        {
            std::lock_guard<std::mutex> hold(mutex);
            lines.push_back(line);
            while (lines.size() > options.keptLines) lines.pop_front();
            ++linesSaid;
        }
        if (options.echo) std::printf("%s\n", line.c_str()), std::fflush(stdout);
        // Notified after the lock is released, so a woken waiter does not run straight into a held
        // mutex.
        changed.notify_all();
    }

    // Once a second, the counts of lines held back in the window just over.
    void FlushHeldLines() {
        flushTimer.expires_after(kLineWindow);
        flushTimer.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            if (ec) return;  // stopped
            for (const std::string& line : self->limiter->Flush(std::chrono::steady_clock::now())) self->Keep(line);
            self->FlushHeldLines();
        });
    }

    // (Re)starts the session's silence clock: the time left to answer, then the idle limit.
    void WatchSilence(const std::shared_ptr<Session>& session) {
        const double limit = session->answered ? options.idleSeconds : options.answerSeconds;
        // Setting a new expiry cancels the wait already pending, whose handler then ends with an
        // error. That is how a call restarts the clock.
        session->quiet.expires_after(Seconds(limit));
        // `limit` is captured so that the message names the time this wait really ran for.
        session->quiet.async_wait([self = shared_from_this(), session, limit](const asio::error_code& ec) {
            if (ec) return;  // restarted, or the session ended
            self->Drop(session, session->answered ? "was silent for " + SecondsText(limit) + " and was dropped"
                                                  : "did not answer the welcome within " + SecondsText(limit) +
                                                        " and was dropped");
        });
    }

    // Creates the record if the id has none yet. `change` runs with the mutex held, so it must not
    // call Say, Keep or Update, which would lock it again.
    void Update(int32_t id, const std::function<void(ClientRecord&)>& change) {
        {
            std::lock_guard<std::mutex> hold(mutex);
            change(records[id]);
        }
        changed.notify_all();
    }

    // Gives the lowest free id, or 0 when the server is full. With maxClients 3 and ids 1 and 3 in
    // use it returns 2.
    int32_t FreeId() const {
        for (int32_t id = 1; id <= options.maxClients; ++id) {
            if (!sessions.count(id)) return id;
        }
        return 0;
    }

    void Accept() {
        auto session = std::make_shared<Session>(io);
        acceptor.async_accept(session->socket, [self = shared_from_this(), session](const asio::error_code& ec) {
            if (ec) return;  // stopped
            self->Welcome(session);
            self->Accept();
        });
    }

    void Welcome(const std::shared_ptr<Session>& session) {
        session->id = FreeId();
        // A refused session never enters the map and starts no read, so it goes away with its last
        // reference.
        if (session->id == 0) {
            Say("server full", "server full: a client was refused");
            asio::error_code ignored;
            session->socket.close(ignored);
            return;
        }
        sessions[session->id] = session;
        asio::error_code ignored;
        // If the peer is already gone the call yields an empty endpoint and the port is recorded
        // as 0 instead of an exception being thrown.
        const int tcpPort = session->socket.remote_endpoint(ignored).port();
        Update(session->id, [&](ClientRecord& r) {
            // Ids are reused, so the name and answers of an earlier client with this id are wiped
            // first.
            r = ClientRecord{};
            r.id = session->id;
            r.tcpPort = tcpPort;
            r.connected = true;
        });
        Say("connected", "client " + std::to_string(session->id) + " connected from port " + std::to_string(tcpPort));
        Packet welcome(static_cast<int32_t>(ServerPackets::welcome));
        welcome.Write(options.welcomeMessage);
        welcome.Write(session->id);
        welcome.WriteLength();
        // asio::buffer does not copy. The handler's share of the bytes keeps them alive until the
        // write is done.
        auto bytes = std::make_shared<std::vector<uint8_t>>(welcome.ToArray());
        asio::async_write(session->socket, asio::buffer(*bytes), [bytes](const asio::error_code&, size_t) {});
        WatchSilence(session);
        Read(session);
    }

    void Read(const std::shared_ptr<Session>& session) {
        // One read is pending at a time, as the next starts at the end of this handler; that lets
        // the session use a single buffer.
        session->socket.async_read_some(asio::buffer(session->readBuffer),
            [self = shared_from_this(), session](const asio::error_code& ec, size_t n) {
                // Closing the socket in Drop also ends the pending read and leads here. The
                // session is out of the map by then, so the second Drop says nothing and the first
                // reason stands.
                if (ec || n == 0) return self->Drop(session, "left");
                std::string error;
                const auto step = FrameReader::HandleData(session->received, session->readBuffer.data(), n,
                    [&](std::vector<uint8_t> frame) { self->HandleFrame(session, frame); }, error);
                if (step == FrameReader::Step::Close) return self->Drop(session, "sent a bad frame (" + error + ")");
                // Bytes before the answer do not buy time: only an answer starts the idle clock.
                if (session->answered) self->WatchSilence(session);
                self->Read(session);
            });
    }

    // An unknown or malformed packet is logged and the connection goes on; it is a bad frame,
    // found in Read, that ends it.
    void HandleFrame(const std::shared_ptr<Session>& session, const std::vector<uint8_t>& frame) {
        const std::string who = "client " + std::to_string(session->id);
        Packet packet(frame);
        try {
            const int32_t packetId = packet.ReadInt();
            if (packetId != static_cast<int32_t>(ClientPackets::welcomeReceived)) {
                Say("unknown packet", who + " sent unknown packet " + std::to_string(packetId));
                return;
            }
            const int32_t claimed = packet.ReadInt();
            const std::string name = packet.ReadString();
            // Both fields are read before the record is touched, so a packet that is cut short
            // leaves the record as it was.
            Update(session->id, [&](ClientRecord& r) {
                r.answered = true;
                r.idMatched = claimed == session->id;
                r.name = name;
                ++r.answers;
            });
            if (!session->answered) {
                session->answered = true;
                WatchSilence(session);
            }
            // The name is the peer's own text, so it is escaped for the log, while the record
            // keeps it as received.
            Say("answered", who + " answered as \"" + PeerText::Escape(name) + "\"" +
                                (claimed == session->id ? "" : " with the wrong id " + std::to_string(claimed)));
        } catch (const PacketError& e) {
            Say("bad packet", who + " sent a bad packet: " + e.what());
        }
    }

    // May be called more than once for a session: closing and cancelling again does no harm, and
    // the record and log line are handled just while the map still holds this very session.
    void Drop(const std::shared_ptr<Session>& session, const std::string& why) {
        asio::error_code ignored;
        session->socket.close(ignored);
        session->quiet.cancel();
        // A slot another session took since (the id is free again) is not this session's to end.
        const auto it = sessions.find(session->id);
        if (it == sessions.end() || it->second != session) return;
        sessions.erase(it);
        Update(session->id, [](ClientRecord& r) { r.connected = false; });
        Say("left", "client " + std::to_string(session->id) + " " + why);
    }

    void ReceiveUdp() {
        udp.async_receive_from(asio::buffer(udpBuffer), udpSender,
            [self = shared_from_this()](const asio::error_code& ec, size_t n) {
                // Ends the loop when the socket is closed. Other errors concern a single receive,
                // so listening goes on.
                if (ec == asio::error::operation_aborted) return;
                // The id takes four bytes. A shorter datagram is skipped here, so ReadInt in
                // HandleDatagram has enough to read.
                if (!ec && n >= 4) self->HandleDatagram(n);
                self->ReceiveUdp();
            });
    }

    void HandleDatagram(size_t n) {
        Packet packet(std::vector<uint8_t>(udpBuffer.begin(), udpBuffer.begin() + static_cast<std::ptrdiff_t>(n)));
        const int32_t id = packet.ReadInt();
        if (!sessions.count(id)) {
            Say("UDP datagram from an unknown client", "UDP datagram from unknown client " + std::to_string(id) + " ignored");
            return;
        }
        // A datagram of just the id opens UDP and stores where to send. A longer one from a known
        // client changes nothing here.
        if (n == 4) {
            const int port = udpSender.port();
            udpClients[id] = udpSender;
            Update(id, [port](ClientRecord& r) { r.udpPort = port; });
            Say("opened UDP", "client " + std::to_string(id) + " opened UDP from port " + std::to_string(port));
        }
    }
};

TestServer::TestServer(ServerOptions options) : impl_(std::make_shared<Impl>()) {
    impl_->options = std::move(options);
    // Comes after the options are stored, since the burst is read from them.
    impl_->limiter = std::make_unique<LineLimiter>(impl_->options.burst, kLineWindow);
}

TestServer::~TestServer() { Stop(); }

bool TestServer::Start(std::string& error) {
    try {
        const auto address = asio::ip::make_address(impl_->options.host);
        asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->options.port));
        impl_->acceptor.open(endpoint.protocol());
        impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
        impl_->acceptor.bind(endpoint);
        impl_->acceptor.listen();
        // Asked back from the socket because port 0 lets the system choose one. UDP is then bound
        // to the same number.
        impl_->boundPort = impl_->acceptor.local_endpoint().port();
        impl_->udp.open(asio::ip::udp::v4());
        impl_->udp.bind(asio::ip::udp::endpoint(address, static_cast<unsigned short>(impl_->boundPort)));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // These queue work before the thread starts: io.run() returns as soon as it has nothing to do,
    // so a thread started first could end at once.
    impl_->Accept();
    impl_->ReceiveUdp();
    impl_->FlushHeldLines();
    impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
    return true;
}

void TestServer::Stop() {
    // Covers a server that was never started and a second Stop, such as the destructor's after an
    // explicit call.
    if (!impl_->thread.joinable()) return;
    // Posted because the worker uses the sockets, timers and sessions without a lock.
    asio::post(impl_->io, [impl = impl_] {
        asio::error_code ignored;
        impl->acceptor.close(ignored);
        impl->udp.close(ignored);
        impl->flushTimer.cancel();
        for (auto& [id, session] : impl->sessions) {
            session->socket.close(ignored);
            session->quiet.cancel();
        }
        // Cleared without going through Drop, so stopping writes no line per client and leaves the
        // records as they stood.
        impl->sessions.clear();
        // With `all` set, counts from windows still running are reported too.
        for (const std::string& line : impl->limiter->Flush(std::chrono::steady_clock::now(), true)) impl->Keep(line);
    });
    // With everything closed the pending operations end as aborted and run() returns, so no
    // handler is left holding the server.
    impl_->thread.join();
}

int TestServer::port() const { return impl_->boundPort; }

// A copy in order of id, including clients that have left.
std::vector<ClientRecord> TestServer::Clients() const {
    std::lock_guard<std::mutex> hold(impl_->mutex);
    std::vector<ClientRecord> out;
    for (const auto& [id, record] : impl_->records) out.push_back(record);
    return out;
}

// `ready` is called with the mutex held, so it must not call Clients, Lines or LinesSaid, which
// would lock it again. New lines wake the wait as well, so it may see the same list twice.
bool TestServer::WaitFor(const std::function<bool(const std::vector<ClientRecord>&)>& ready,
                         std::chrono::milliseconds timeout) const {
    // One fixed deadline, so frequent wake-ups do not stretch the timeout.
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> hold(impl_->mutex);
    for (;;) {
        std::vector<ClientRecord> list;
        for (const auto& [id, record] : impl_->records) list.push_back(record);
        if (ready(list)) return true;
        if (impl_->changed.wait_until(hold, until) == std::cv_status::timeout) {
            list.clear();
            for (const auto& [id, record] : impl_->records) list.push_back(record);
            // A last look after the timeout, so a change that lands right at the deadline still
            // counts.
            return ready(list);
        }
    }
}

std::vector<std::string> TestServer::Lines() const {
    std::lock_guard<std::mutex> hold(impl_->mutex);
    return {impl_->lines.begin(), impl_->lines.end()};
}

long long TestServer::LinesSaid() const {
    std::lock_guard<std::mutex> hold(impl_->mutex);
    return impl_->linesSaid;
}

// Returns before anything is sent. If the client has not opened UDP by the time the worker gets to
// it, the bytes are dropped silently.
void TestServer::SendUdp(int32_t id, std::vector<uint8_t> bytes) {
    asio::post(impl_->io, [impl = impl_, id, bytes = std::make_shared<std::vector<uint8_t>>(std::move(bytes))] {
        const auto to = impl->udpClients.find(id);
        if (to == impl->udpClients.end()) return;
        impl->udp.async_send_to(asio::buffer(*bytes), to->second, [bytes](const asio::error_code&, size_t) {});
    });
}

void TestServer::DropClients() {
    asio::post(impl_->io, [impl = impl_] {
        // Collected first because Drop erases from `sessions`, which would break a loop running
        // over the map itself.
        std::vector<std::shared_ptr<Impl::Session>> all;
        for (auto& [id, session] : impl->sessions) all.push_back(session);
        for (auto& session : all) impl->Drop(session, "was dropped by the server");
    });
}

}  // namespace hf::server
