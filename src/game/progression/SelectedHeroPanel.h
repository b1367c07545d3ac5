#pragma once
// The picked hero's portrait and name on the menu.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Image;
class Text;

class SelectedHeroPanel : public Component {
public:
    Ref<Image> renderer;
    Ref<Text> name_text;
    std::vector<SpriteRef> images;
    std::vector<std::string> name;
    int32_t index = 0;

    void Start() override { Load_(); }
    void Load_();
    void UpdateIndex(int index_);
};

}  // namespace hf
