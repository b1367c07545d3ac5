// herofront-server-flood: a peer that floods the test server with valid frames, to measure what
// a busy or hostile client costs it. It connects on loopback, reads its welcome, then sends
// well-formed answers to it as fast as the server takes them for --seconds, and stops by itself.
#include <CLI/CLI.hpp>
#include <asio.hpp>
#include <chrono>
#include <cstdio>

#include "game/net/Packet.h"

namespace {

// The welcome: length, packet id, message, the id the server gave.
int32_t ReadWelcome(asio::ip::tcp::socket& socket) {
    uint8_t lengthBytes[4];
    asio::read(socket, asio::buffer(lengthBytes));
    hf::Packet length(std::vector<uint8_t>(lengthBytes, lengthBytes + 4));
    const int32_t size = length.ReadInt();
    if (size <= 0 || size > 64 * 1024) throw std::runtime_error("bad welcome length " + std::to_string(size));
    std::vector<uint8_t> body(static_cast<size_t>(size));
    asio::read(socket, asio::buffer(body));
    hf::Packet welcome(body);
    welcome.ReadInt();
    welcome.ReadString();
    return welcome.ReadInt();
}

std::vector<uint8_t> Answers(int32_t id, int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        hf::Packet answer(static_cast<int32_t>(hf::ClientPackets::welcomeReceived));
        answer.Write(id);
        answer.Write("flood " + std::to_string(i));
        answer.WriteLength();
        const auto& bytes = answer.ToArray();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 26950;
    double seconds = 10.0;
    CLI::App app{"Floods the Herofront test server on loopback with valid answers for a while", "herofront-server-flood"};
    app.add_option("--port", port, "The server's port on 127.0.0.1 (default 26950)")->check(CLI::Range(1, 65535));
    app.add_option("--seconds", seconds, "How long the flood lasts (default 10, 0.1..60)")->check(CLI::Range(0.1, 60.0));
    CLI11_PARSE(app, argc, argv);
    try {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        const int32_t id = ReadWelcome(socket);
        const std::vector<uint8_t> batch = Answers(id, 512);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long long frames = 0;
        while (std::chrono::steady_clock::now() < until) {
            asio::write(socket, asio::buffer(batch));
            frames += 512;
        }
        std::printf("client %d sent %lld answers in %g s\n", id, frames, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "herofront-server-flood: %s\n", e.what());
        return 1;
    }
    return 0;
}
