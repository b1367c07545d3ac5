#include "game/bots/BotBullet.h"

#include "platform/physics/Collider.h"

namespace hf {

void BotBullet::StopBullet() {
    active = false;
    transform().SetPosition(kParkPosition);
    if (auto* c = GetComponent<Collider>()) c->ResetSweep();
}

}  // namespace hf
