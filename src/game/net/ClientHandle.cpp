/*
 * Answers the server's welcome: the id is stored first, because the TCP reply and the first UDP
 * datagram both read it back from the client.
 */
#include "game/net/ClientHandle.h"

#include "game/net/Client.h"
#include "game/net/ClientSend.h"
#include "platform/core/Log.h"
#include "platform/net/TcpSocket.h"

namespace hf {

void ClientHandle::welcome(Packet& _packet) {
    const std::string msg = _packet.ReadString();
    const int32_t id = _packet.ReadInt();
    Log::Info("server message : " + msg);
    Client* client = Client::instance;
    // A client whose connection has already gone ignores the welcome and keeps its status.
    if (!client || !client->tcp || !client->tcp->socket) return;
    client->myId = id;
    ClientSend::WelcomeReceived();
    client->udp->Connect(client->tcp->socket->LocalPort());
    client->SetStatus(Client::Status::Welcomed, "Connected as player " + std::to_string(id));
}

}  // namespace hf
