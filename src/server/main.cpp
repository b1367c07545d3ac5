// herofront-server: the small test server of the network client. It welcomes clients on one
// port and prints each step of their handshake. Loopback only by default.
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/TestServer.h"

namespace {
// The handler and the wait loop in main share only this flag. A signal handler may portably write
// little more than a volatile sig_atomic_t, so OnSignal sets it and leaves the stopping to the
// loop.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    hf::server::ServerOptions options;
    options.echo = true;
    int quitAfter = 0;
    double seconds = 0.0;
    CLI::App app{"Herofront test server: welcomes network clients and prints their handshakes", "herofront-server"};
    app.add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
    app.add_option("--port", options.port, "Port for TCP and UDP (default 26950; 0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--max-clients", options.maxClients, "Clients served at once (default 16, 1..1000)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--quit-after", quitAfter, "Exit once this many clients completed the handshake (default 0: never)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--seconds", seconds, "Exit after this many seconds (default 0: never)")->check(CLI::Range(0.0, 86400.0));
    app.add_option("--answer-timeout", options.answerSeconds,
                   "Drop a client that has not answered the welcome after this many seconds (default 10)")
        ->check(CLI::Range(0.01, 3600.0));
    app.add_option("--idle-timeout", options.idleSeconds,
                   "Drop a client that has sent nothing for this many seconds after its answer (default 300)")
        ->check(CLI::Range(0.01, 86400.0));
    CLI11_PARSE(app, argc, argv);

    hf::server::TestServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "herofront-server: cannot listen on %s:%d: %s\n", options.host.c_str(), options.port,
                     error.c_str());
        return 1;
    }
    std::printf("Herofront test server listening on %s:%d\n", options.host.c_str(), server.port());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const auto start = std::chrono::steady_clock::now();
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (seconds > 0.0 && std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) break;
        if (quitAfter > 0) {
            int done = 0;
            for (const auto& c : server.Clients()) done += (c.answered && c.udpPort != 0) ? 1 : 0;
            if (done >= quitAfter) break;
        }
    }
    server.Stop();
    return 0;
}
