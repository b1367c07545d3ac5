#pragma once
// Cosmetic head and body variants of a bot: one head and one body per variant, one shown.
// The results screen's copy (`updateSummary` with `botSummary`) joins with the results screen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BotSummary;

class BotSkins : public Component {
public:
    std::vector<Ref<GameObject>> heads;
    std::vector<Ref<GameObject>> bodies;
    int current_index = 0;
    bool active = false;  // SetSkin does nothing unless set
    bool updateSummary = false;
    BotSummary* botSummary = nullptr;

    // Shows variant `index` only (its head and its body). An index without a head or a body
    // is refused with an error line and changes nothing.
    void SetSkin(int index);
};

}  // namespace hf
