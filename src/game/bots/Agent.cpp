/*
 * Puts the object back at the world position saved by Start; until Start runs, startPos is the
 * origin.
 */
#include "game/bots/Agent.h"

#include "platform/core/Transform.h"

namespace hf {

void Agent::Start() { startPos = transform().position(); }

void Agent::ResetPos() { transform().SetPosition(startPos); }

}  // namespace hf
