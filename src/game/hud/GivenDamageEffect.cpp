/*
 * Fills a damage popup in one call: sets the text, moves it under its host and, given a positive
 * lifetime, schedules its own removal.
 */
#include "game/hud/GivenDamageEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace hf {

void GivenDamageEffect::UpdateText(int damage, GameObject* parentObject) {
    damageAmount = std::to_string(damage);
    if (text) text->text = "-" + damageAmount;
    if (parentObject) transform().SetParent(&parentObject->transform(), false);
    if (lifetime > 0.0f) Destroy(gameObject(), lifetime);
}

}  // namespace hf
