#pragma once
// A map of the mode screen that opens at a player level. Before its first frame a locked
// button compares the stored "level" (the level the menu shows, 1 up) with `unlockLevel`:
// below it the button says "Unlocks at level N", fades its frame and refuses presses; at or
// above it the button opens for good. Every frame `obj` grows to full size while `active`
// and shrinks away (then the button's object is hidden) while not.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Button;
class GameSelector;
class Image;
class Text;

class MapButton : public Component {
public:
    static constexpr float kLockedAlpha = 70.0f / 255.0f;

    bool active = true;
    bool selected = false;
    float scaleSpeed = 8.0f;
    Ref<GameObject> obj;
    Ref<GameSelector> manager;
    int32_t map_index = 0;
    bool locked = false;
    int32_t unlockLevel = 0;
    Ref<Text> select_text, unlock_text;
    Ref<Image> frame;
    Ref<Button> button;
    SpriteRef normalSprite, selectedSprite;
    Ref<Text> name;

    void Start() override;
    void Update() override;
    void ChangeStatus() { selected = !selected; }

    // "Unlocks at level N".
    static std::string LockText(int32_t level);
};

}  // namespace hf
