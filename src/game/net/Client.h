#pragma once
// The game-server client: a TCP connection and a UDP channel to one server. Packets are framed
// with a length prefix, decoded on the network worker thread and handled on the main thread
// (ThreadManager). The only exchange is the welcome: the server assigns the client its id, the
// client answers with the id and the typed name, then opens its UDP channel on the TCP socket's
// local port number and sends the id alone.
//
// What a player sees of it is `status` and `statusText` (the lobby screen shows them): a
// connection that cannot be made, times out or drops says so there and the game plays on
// offline. Matches never use this client.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/net/Packet.h"
#include "platform/core/Component.h"

namespace hf {

class TcpSocket;
class UdpSocket;

class Client : public Component {
public:
    using PacketHandler = std::function<void(Packet& _packet)>;

    enum class Status { Offline, Connecting, Connected, Welcomed, Failed, Lost };

    // Preference keys of the server address; absent or bad values fall back to the defaults.
    static constexpr const char* kIpKey = "server_ip";
    static constexpr const char* kPortKey = "server_port";
    static constexpr const char* kDefaultIp = "127.0.0.1";
    static constexpr int32_t kDefaultPort = 26950;
    // A connect that has not finished by then is given up (a server that never answers).
    static constexpr double kConnectTimeoutSeconds = 5.0;

    static Client* instance;
    static int32_t dataBufferSize;
    static std::map<int32_t, PacketHandler> packetHandlers;

    std::string ip = kDefaultIp;
    int32_t port = kDefaultPort;
    int32_t myId = 0;
    Status status = Status::Offline;
    std::string statusText = "Offline";
    double connectTimeoutSeconds = kConnectTimeoutSeconds;

    class TCP;
    class UDP;
    std::unique_ptr<TCP> tcp;
    std::unique_ptr<UDP> udp;

    Client();
    ~Client() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ConnectToServer();
    void InitializeClientData();
    // Closes both halves; `why` becomes the status text (main thread).
    void Disconnect(Status why, const std::string& text);
    // Main thread: the status the lobby screen shows.
    void SetStatus(Status s, const std::string& text);
    // Main thread: the connect ended with `error` (TcpSocket's texts): the status says how. A
    // reset means the server took the connection and ended it, so it reads as lost, not failed.
    void ConnectFailed(const std::string& error);

    // Queues one received frame (packet id and fields) for its handler on the main thread.
    static void DispatchFrame(std::vector<uint8_t> frame);
    // Reads the address from the preference store, with the defaults for absent or bad values.
    void LoadAddress();
};

class Client::TCP {
public:
    std::unique_ptr<TcpSocket> socket;
    Packet receivedData;
    std::vector<uint8_t> receiveBuffer;

    TCP();
    ~TCP();
    void Connect();
    void SendData(Packet& _packet);
    // Worker thread: one read's bytes. True when the receive buffer may be emptied.
    bool HandleData(const std::vector<uint8_t>& _data);
    void Disconnect();

private:
    void ConnectCallback(const std::string& error);
    void BeginRead();
    void receiveCallback(const uint8_t* data, size_t size, const std::string& error);
    bool closing_ = false;  // worker thread: the stream was found corrupt
};

class Client::UDP {
public:
    std::unique_ptr<UdpSocket> socket;
    std::string endPointIp;
    int32_t endPointPort = 0;

    UDP();
    ~UDP();
    void Connect(int _localPort);
    void SendData(Packet& _packet);
    // Worker thread: one datagram (length, id, fields).
    void HandleData(const std::vector<uint8_t>& _data);
    void Disconnect();

private:
    void BeginReceive();
    void ReceiveCallback(const uint8_t* data, size_t size, const std::string& error);
};

}  // namespace hf
