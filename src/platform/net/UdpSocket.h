#pragma once
// An asynchronous UDP socket bound to a local port and connected to one server.
//
// Contract: as TcpSocket — handlers run on the network worker thread, operations may be started
// from any thread, and no handler runs after Close() returns.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {

class UdpSocket {
public:
    // A datagram (or an error, with `size` 0).
    using ReceiveHandler = std::function<void(const uint8_t* data, size_t size, const std::string& error)>;
    using SendHandler = std::function<void(const std::string& error)>;

    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to `localPort` (0: any) and connects to `host`:`port`. False with `error` set when
    // the address does not resolve or the port cannot be bound.
    bool Open(int localPort, const std::string& host, int port, std::string& error);
    // One datagram of at most `maxBytes` (a longer one is cut).
    void AsyncReceive(size_t maxBytes, ReceiveHandler done);
    void AsyncSend(std::vector<uint8_t> bytes, SendHandler done);
    int LocalPort() const;
    bool IsOpen() const;
    void Close();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace hf
