#pragma once
// One hero card of the hero list: the keys the list sorts by.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class GameObject;
class Text;

class HeroMenu : public Component {
public:
    int32_t index = 0;
    int32_t level = 1;
    int32_t winCount = 0;
    int32_t rarity = 0;
    Ref<GameObject> levelCounter;
    Ref<Text> level_text;
};

}  // namespace hf
