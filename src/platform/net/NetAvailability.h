#pragma once
// Whether this build can open network connections at all. A browser page has no raw TCP or
// UDP sockets; there the online screen says why instead of trying.
#include <string>

namespace hf::NetAvailability {

bool Available();
// Why there is no network: empty when Available().
std::string Reason();

}  // namespace hf::NetAvailability
