/*
 * Manages the connection's life and status, and passes received frames to their handlers.
 * ConnectToServer registers the handlers and starts TCP; DispatchFrame then queues each frame
 * through ThreadManager, so handlers run on the main thread. Disconnect closes both channels and
 * records why.
 */
#include "game/net/Client.h"

#include "game/net/ClientHandle.h"
#include "game/net/ThreadManager.h"
#include "platform/core/Log.h"
#include "platform/net/TcpSocket.h"
#include "platform/net/UdpSocket.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

Client* Client::instance = nullptr;
int32_t Client::dataBufferSize = 4096;
std::map<int32_t, Client::PacketHandler> Client::packetHandlers;

// Defined here, where TCP and UDP are complete types, as the unique_ptr members need to delete
// them.
Client::Client() = default;
Client::~Client() = default;

void Client::Awake() { instance = this; }

void Client::Start() {
    LoadAddress();
    tcp = std::make_unique<TCP>();
    udp = std::make_unique<UDP>();
    udp->endPointIp = instance ? instance->ip : ip;
    udp->endPointPort = instance ? instance->port : port;
}

void Client::OnDestroy() {
    if (tcp) tcp->Disconnect();
    if (udp) udp->Disconnect();
    // Nothing queued for this client may run once it is gone.
    ThreadManager::Clear();
    // Cleared only if it still points here, so destroying an older client does not unset a newer
    // one.
    if (instance == this) instance = nullptr;
}

void Client::LoadAddress() {
    const std::string storedIp = PlayerPrefs::GetString(kIpKey);
    if (!storedIp.empty()) {
        if (storedIp.size() > 253) {
            Log::Warning("Stored server address is too long; using " + std::string(kDefaultIp));
        } else {
            ip = storedIp;
        }
    }
    if (PlayerPrefs::HasKey(kPortKey)) {
        const int32_t stored = PlayerPrefs::GetInt(kPortKey);
        if (stored >= 1 && stored <= 65535) {
            port = stored;
        } else {
            Log::Warning("Stored server port " + std::to_string(stored) + " is outside 1..65535; using " +
                         std::to_string(kDefaultPort));
        }
    }
}

void Client::ConnectToServer() {
    // Allows a call before Start has run, since Start creates both channels and loads the address.
    if (!tcp) Start();
    // A new attempt is possible only from Offline, Failed or Lost.
    if (status == Status::Connecting || status == Status::Connected || status == Status::Welcomed) return;
    InitializeClientData();
    myId = 0;
    // Set before connecting, so this text cannot overwrite a status the attempt itself produces.
    SetStatus(Status::Connecting, "Connecting to " + ip + ":" + std::to_string(port) + "...");
    tcp->Connect();
}

void Client::InitializeClientData() {
    packetHandlers = {{static_cast<int32_t>(ServerPackets::welcome), ClientHandle::welcome}};
    Log::Info("initialized packets");
}

void Client::SetStatus(Status s, const std::string& text) {
    status = s;
    statusText = text;
}

void Client::Disconnect(Status why, const std::string& text) {
    if (tcp) tcp->Disconnect();
    if (udp) udp->Disconnect();
    // Comes last, so the given reason is what remains once both channels are closed.
    SetStatus(why, text);
}

void Client::DispatchFrame(std::vector<uint8_t> frame) {
    // The closure owns the frame's bytes, so they outlive the caller's buffer until the main
    // thread runs it.
    ThreadManager::ExecuteOnMainThread([frame = std::move(frame)] {
        Packet packet(frame);
        // Declared outside the try block so the error can name the packet; it stays 0 if even the
        // id cannot be read.
        int32_t id = 0;
        try {
            id = packet.ReadInt();
            const auto handler = packetHandlers.find(id);
            if (handler == packetHandlers.end()) {
                Log::Warning("Packet id " + std::to_string(id) + " has no handler; dropped");
            } else {
                handler->second(packet);
            }
        } catch (const PacketError& e) {
            Log::Error("Bad packet " + std::to_string(id) + " from the server: " + e.what());
        }
        packet.Dispose();
    });
}

}  // namespace hf
