#pragma once
// What the page around a browser build can read of the running game (Module.herofront.<key>):
// the active scene, so the page and its tests know where the game is without reading pixels.
// Nothing on the desktop.
#include <string>

namespace hf::PageState {

void Set(const char* key, const std::string& value);

}  // namespace hf::PageState
