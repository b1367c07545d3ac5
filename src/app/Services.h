#pragma once
#include <vector>

#include "app/App.h"
#include "app/script/InputScript.h"

namespace hf {
class Engine;
// Plugs the engine services into the engine, in the order their hooks run each frame.
// `script`: the steps of --script, played before input each frame (none: no script service).
void AddServices(Engine& engine, const AppOptions& options, std::vector<ScriptStep> script = {});
}  // namespace hf
