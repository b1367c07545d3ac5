#pragma once
// What the client sends: framed TCP and UDP packets and the answer to the welcome.
#include "game/net/Packet.h"

namespace hf {

class ClientSend {
public:
    static void SendTCPData(Packet& _packet);
    static void SetUDPData(Packet& _packet);
    // The id just received and the name typed in the lobby.
    static void WelcomeReceived();
};

}  // namespace hf
