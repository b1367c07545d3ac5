#pragma once
#include "app/App.h"

namespace hf {
class Engine;
// Plugs the engine services into the engine, in the order their hooks run each frame.
void AddServices(Engine& engine, const AppOptions& options);
}  // namespace hf
