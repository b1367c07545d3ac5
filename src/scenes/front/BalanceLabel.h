#pragma once
// A label that shows the balances of its scene's Currency and the stored experience once the
// Currency has decoded them ("750 coins   100 gems   100 cups   100 xp").
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Currency;
class Text;

class BalanceLabel : public Component {
public:
    Currency* currency = nullptr;
    Ref<Text> label;

    // Runs after every Start of the frame, so the Currency has loaded.
    void LateUpdate() override;
};

}  // namespace hf
