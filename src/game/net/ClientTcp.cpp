// The TCP half of Client: connect, the read loop, stream reassembly and sends.
#include <cstdio>

#include "game/net/Client.h"
#include "game/net/FrameReader.h"
#include "game/net/ThreadManager.h"
#include "platform/core/Log.h"
#include "platform/net/TcpSocket.h"

namespace hf {

namespace {
// Main thread, later: the client may have gone with its scene by then.
void OnMain(std::function<void(Client&)> action) {
    ThreadManager::ExecuteOnMainThread([action = std::move(action)] {
        if (Client::instance) action(*Client::instance);
    });
}

std::string Address(const Client& c) { return c.ip + ":" + std::to_string(c.port); }

std::string SecondsText(double s) {
    // %g drops trailing zeros: 5.0 reads "5 s" and 2.5 reads "2.5 s".
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

constexpr const char* kLostText = "Connection to the server lost. Playing offline.";
}  // namespace

Client::TCP::TCP() = default;
Client::TCP::~TCP() { Disconnect(); }

// Starts from a clean state: the old socket is closed first, and `receivedData` is emptied so that
// half a frame from the previous stream is not joined to the new one. `Client::instance` must be
// set, as it is dereferenced for the address and timeout.
void Client::TCP::Connect() {
    Disconnect();
    socket = std::make_unique<TcpSocket>();
    socket->SetBufferSizes(dataBufferSize, dataBufferSize);
    receiveBuffer.assign(static_cast<size_t>(dataBufferSize), 0);
    receivedData = Packet();
    closing_ = false;
    Client& client = *instance;
    socket->AsyncConnect(client.ip, client.port, client.connectTimeoutSeconds,
                         [this](const std::string& error) { ConnectCallback(error); });
}

void Client::ConnectFailed(const std::string& error) {
    if (error == TcpSocket::kTimedOut) {
        Disconnect(Status::Failed, "The server at " + Address(*this) + " did not answer within " +
                                       SecondsText(connectTimeoutSeconds) + ". Playing offline.");
    } else if (error == TcpSocket::kReset) {
        // The server took the connection and ended it at once: it was made, then lost.
        Disconnect(Status::Lost, kLostText);
    } else {
        Disconnect(Status::Failed, "Could not connect to " + Address(*this) + " (" + error + "). Playing offline.");
    }
}

// An empty `error` means the connection was made. Status changes go through OnMain because
// SetStatus and Disconnect belong to the main thread.
void Client::TCP::ConnectCallback(const std::string& error) {
    if (!error.empty()) {
        Log::Warning(error == TcpSocket::kReset ? std::string("The server reset the connection as it was made")
                                                : "Could not connect to the server: " + error);
        OnMain([error](Client& c) { c.ConnectFailed(error); });
        return;
    }
    OnMain([](Client& c) {
        // By the time this runs the client may have been disconnected or moved on, and a late
        // "Connected" must not overwrite that newer status.
        if (c.status == Status::Connecting) c.SetStatus(Status::Connected, "Connected, waiting for the server...");
    });
    // Reading starts after the status change is queued, so that change is queued ahead of anything
    // the first read brings.
    BeginRead();
}

// One read is outstanding at a time: receiveCallback asks for the next only after it has handled
// the last, so `receiveBuffer.size()` bounds each read and the bytes are processed in order.
void Client::TCP::BeginRead() {
    socket->AsyncRead(receiveBuffer.size(), [this](const uint8_t* data, size_t size, const std::string& error) {
        receiveCallback(data, size, error);
    });
}

void Client::TCP::receiveCallback(const uint8_t* data, size_t size, const std::string& error) {
    // A read of zero bytes without an error is the server closing the stream, so it counts as a
    // lost connection too.
    if (!error.empty() || size == 0) {
        OnMain([](Client& c) { c.Disconnect(Status::Lost, kLostText); });
        return;
    }
    HandleData(std::vector<uint8_t>(data, data + size));
    // No further read is started on a corrupt stream, since the frame boundaries can no longer be
    // found.
    if (closing_) {
        OnMain([](Client& c) { c.Disconnect(Status::Lost, "The server sent a bad packet. Playing offline."); });
        return;
    }
    BeginRead();
}

bool Client::TCP::HandleData(const std::vector<uint8_t>& _data) {
    std::string error;
    // Complete frames go to DispatchFrame and an unfinished one waits in `receivedData`. If a
    // frame of length 10 arrives as 6 bytes and then 8, the first call sees the length and 2 bytes
    // and keeps all 6; the second completes the frame.
    const FrameReader::Step step = FrameReader::HandleData(receivedData, _data.data(), _data.size(), DispatchFrame, error);
    if (step == FrameReader::Step::Close) {
        Log::Error("Closing the server connection: " + error);
        closing_ = true;
    }
    return step != FrameReader::Step::Keep;
}

// Without a socket the packet is dropped silently. The bytes are copied because the write may
// finish after the caller's packet is gone.
void Client::TCP::SendData(Packet& _packet) {
    if (!socket) return;
    const std::vector<uint8_t>& bytes = _packet.ToArray();
    socket->AsyncWrite(std::vector<uint8_t>(bytes.begin(), bytes.begin() + _packet.Length()),
                       [](const std::string& error) {
                           if (!error.empty()) Log::Error("error on send data : " + error);
                       });
}

// Resetting the pointer makes a repeated call do nothing, which matters as both Connect and the
// destructor call this.
void Client::TCP::Disconnect() {
    if (socket) socket->Close();
    socket.reset();
}

}  // namespace hf
