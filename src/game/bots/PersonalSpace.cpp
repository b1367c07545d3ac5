#include "game/bots/PersonalSpace.h"

#include "platform/core/Transform.h"

namespace hf {

void PersonalSpace::LateUpdate() {
    if (!other) return;
    const Vector3 self = transform().position();
    const Vector3 them = other->position();
    Vector3 away(self.x - them.x, 0.0f, self.z - them.z);
    const float apart = glm::length(away);
    if (apart >= distance) return;
    // Standing exactly on the hero: step back along the bot's own facing.
    away = apart > 1e-4f ? away / apart : -transform().forward() * Vector3(1.0f, 0.0f, 1.0f);
    if (glm::length(away) < 1e-4f) away = Vector3(1.0f, 0.0f, 0.0f);
    transform().SetPosition(Vector3(them.x, self.y, them.z) + glm::normalize(away) * distance);
}

}  // namespace hf
