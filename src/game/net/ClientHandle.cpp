#include "game/net/ClientHandle.h"

#include "game/net/Client.h"
#include "game/net/ClientSend.h"
#include "game/net/PeerText.h"
#include "platform/core/Log.h"
#include "platform/net/TcpSocket.h"

namespace hf {

void ClientHandle::welcome(Packet& _packet) {
    std::string msg;
    int32_t id = 0;
    try {
        msg = _packet.ReadString();
        id = _packet.ReadInt();
    } catch (const PacketError& e) {
        // Without its id the client can do nothing more on this connection: end it and say so,
        // rather than wait for a welcome that has come and gone.
        Log::Error(std::string("Bad welcome from the server: ") + e.what());
        if (Client::instance) {
            Client::instance->Disconnect(Client::Status::Failed, "The server's welcome could not be read. Playing offline.");
        }
        return;
    }
    // The server's text may hold anything: escaped, it cannot drive the terminal or forge a line.
    Log::Info("server message : " + PeerText::Escape(msg));
    Client* client = Client::instance;
    if (!client || !client->tcp || !client->tcp->socket) return;
    client->myId = id;
    ClientSend::WelcomeReceived();
    client->udp->Connect(client->tcp->socket->LocalPort());
    client->SetStatus(Client::Status::Welcomed, "Connected as player " + std::to_string(id));
}

}  // namespace hf
