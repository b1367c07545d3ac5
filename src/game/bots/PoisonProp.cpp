/*
 * Sets the object's tag from redTeam as it stands at the call, so a later change of redTeam needs
 * another call.
 */
#include "game/bots/PoisonProp.h"

#include "platform/core/GameObject.h"

namespace hf {

void PoisonProp::UpdateTag() { gameObject().SetTag(redTeam ? redTeamTag : blueTeamTag); }

}  // namespace hf
