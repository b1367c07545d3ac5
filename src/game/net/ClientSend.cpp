/*
 * Frames outgoing packets by putting their byte count in front, then hands them to the client's
 * TCP or UDP channel; with no client or channel the packet is dropped without an error.
 */
#include "game/net/ClientSend.h"

#include "game/net/Client.h"
#include "game/net/LobbyUI.h"

namespace hf {

void ClientSend::SendTCPData(Packet& _packet) {
    _packet.WriteLength();
    if (Client::instance && Client::instance->tcp) Client::instance->tcp->SendData(_packet);
}

void ClientSend::SetUDPData(Packet& _packet) {
    _packet.WriteLength();
    if (Client::instance && Client::instance->udp) Client::instance->udp->SendData(_packet);
}

void ClientSend::WelcomeReceived() {
    if (!Client::instance) return;
    Packet packet(static_cast<int32_t>(ClientPackets::welcomeReceived));
    packet.Write(Client::instance->myId);
    // Without a lobby an empty name is written, so the field is still there.
    packet.Write(LobbyUI::instance ? LobbyUI::instance->TypedName() : std::string());
    SendTCPData(packet);
    packet.Dispose();
}

}  // namespace hf
