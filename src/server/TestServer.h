#pragma once
// A small game server for trying the network client and for its tests: it listens on one
// port (TCP and UDP), welcomes each client with an id, takes the client's answer (its id and
// name) and records the UDP channel the client opens with its id. It speaks nothing else.
// Loopback only unless told otherwise. Runs on its own thread.
//
// What a peer can do to it is bounded: it keeps the last `keptLines` lines, prints a peer's
// text escaped (PeerText), says each kind of line at most `burst` times a second (and then how
// many it held back), and drops a connection that has not answered the welcome within
// `answerSeconds` or has sent nothing for `idleSeconds` since, so silent peers cannot hold
// every client slot.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf::server {

struct ClientRecord {
    int32_t id = 0;
    std::string name;           // from the client's answer to the welcome
    bool answered = false;      // the answer arrived
    bool idMatched = false;     // the answer carried the id the welcome gave
    int udpPort = 0;            // the client's UDP port, once its id datagram arrived
    int tcpPort = 0;            // the client's TCP port
    bool connected = false;
    long long answers = 0;      // answers received on this connection
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 26950;  // 0: any free port (tests)
    int maxClients = 16;
    std::string welcomeMessage = "Welcome to the server!";
    bool echo = false;  // print each line to standard output as it happens
    size_t keptLines = 1000;      // lines Lines() keeps, the latest
    int burst = 10;               // lines of one kind said a second, the rest counted
    double answerSeconds = 10.0;  // from the welcome to the answer
    double idleSeconds = 300.0;   // silence after the answer
};

class TestServer {
public:
    explicit TestServer(ServerOptions options);
    ~TestServer();

    // Binds and starts serving; false with `error` when the port cannot be bound.
    bool Start(std::string& error);
    void Stop();
    int port() const;

    std::vector<ClientRecord> Clients() const;
    // Waits until `ready` holds for the client list or `timeout` passes.
    bool WaitFor(const std::function<bool(const std::vector<ClientRecord>&)>& ready,
                 std::chrono::milliseconds timeout) const;
    // The latest lines the server printed (handshakes, refusals), at most `keptLines`.
    std::vector<std::string> Lines() const;
    // Every line said since the start, kept or not.
    long long LinesSaid() const;
    // Sends `bytes` as one datagram to client `id`'s UDP channel (once it is open).
    void SendUdp(int32_t id, std::vector<uint8_t> bytes);
    // Drops every client's TCP connection (tests of a server that goes away).
    void DropClients();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace hf::server
