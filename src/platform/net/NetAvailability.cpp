/*
 * Settles at compile time whether networking exists: an Emscripten build reports none, and Reason
 * supplies the player's message.
 */
#include "platform/net/NetAvailability.h"

namespace hf::NetAvailability {

bool Available() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

std::string Reason() {
    return Available() ? std::string() : std::string("Online play needs the desktop build: a browser has no network sockets");
}

}  // namespace hf::NetAvailability
