#pragma once
// The selected hero's two skill icons on the HUD: when it starts, `q_image` (the ultimate)
// shows q_images[hero] and `e_image` (the bag) e_images[hero], with hero the stored "hero".
// The icons are drawn sprites, like the rest of the game's art. An index without an icon
// leaves the image as it is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Image;

class SkillPics : public Component {
public:
    Ref<Image> q_image;
    Ref<Image> e_image;
    std::vector<SpriteRef> q_images;
    std::vector<SpriteRef> e_images;

    void Start() override;
};

}  // namespace hf
