#pragma once
// A popup of damage dealt: "-" followed by the amount, re-parented under the HUD object that
// hosts such popups. With a positive `lifetime` the popup removes itself that many seconds
// after it was filled; with 0 it stays until its parent goes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class GameObject;
class Text;

class GivenDamageEffect : public Component {
public:
    std::string damageAmount;
    Ref<Text> text;
    float lifetime = 0.0f;  // seconds

    // Null `parentObject` leaves the popup where it was created.
    void UpdateText(int damage, GameObject* parentObject);
};

}  // namespace hf
