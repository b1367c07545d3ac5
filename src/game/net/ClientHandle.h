#pragma once
// Handlers of the packets the server sends; they run on the main thread.
#include "game/net/Packet.h"

namespace hf {

class ClientHandle {
public:
    // The server's welcome: its message and this client's id. Answers it and opens UDP.
    static void welcome(Packet& _packet);
};

}  // namespace hf
