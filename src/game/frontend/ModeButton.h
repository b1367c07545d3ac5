#pragma once
// One button of the mode screen. Selecting it makes its mode the chosen one; the selector then
// refreshes every button, and the selected one stores its index in "game_mode". A locked
// button keeps its frame image.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class GameSelector;
class Image;

class ModeButton : public Component {
public:
    bool locked = false;
    Ref<GameSelector> manager;
    int32_t index = 0;
    bool selected = false;
    Ref<Image> frame;
    SpriteRef normal_sprite, selected_sprite;

    void Select_();
    void UpdateButton();
    void UpdateFrame();
    void SaveIndex();
    void RandomSelect() {}
};

}  // namespace hf
