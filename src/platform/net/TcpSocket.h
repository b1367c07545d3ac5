#pragma once
// An asynchronous TCP client socket.
//
// Contract: every handler runs on the network worker thread (NetWorker). Operations may be
// started from any thread; they are carried out on the worker, so one socket is never used by
// two threads at once. After Close() returns (or the socket is destroyed) no handler of it
// runs again, so a handler may refer to its owner without a liveness check.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {

class TcpSocket {
public:
    // Error texts a caller tells apart: the connect was not answered in time; the peer reset the
    // connection (it was made, then ended at once). Other failures carry the system's text.
    static constexpr const char* kTimedOut = "timed out";
    static constexpr const char* kReset = "reset by the peer";

    // `error` is empty on success.
    using ConnectHandler = std::function<void(const std::string& error)>;
    // `size` 0 with an empty error: the peer closed the connection.
    using ReadHandler = std::function<void(const uint8_t* data, size_t size, const std::string& error)>;
    using WriteHandler = std::function<void(const std::string& error)>;

    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Socket receive and send buffer sizes, applied when the connection opens.
    void SetBufferSizes(int receiveBytes, int sendBytes);
    // Resolves `host` and connects; gives up with kTimedOut after `timeoutSeconds`. `done` runs
    // once per connect, whichever of the timer, the resolver and the connect ends first.
    void AsyncConnect(const std::string& host, int port, double timeoutSeconds, ConnectHandler done);
    // One read of at most `maxBytes`.
    void AsyncRead(size_t maxBytes, ReadHandler done);
    // Writes all of `bytes` (writes queue in order).
    void AsyncWrite(std::vector<uint8_t> bytes, WriteHandler done);
    // Local port of the connected socket; 0 when not connected.
    int LocalPort() const;
    bool IsOpen() const;
    void Close();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace hf
