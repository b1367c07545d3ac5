#pragma once
// A named stat bar (a hero's health or damage, say): the slider runs to `specMax` and stands
// at `specValue`, with the name and the value beside it.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Slider;
class Text;

class Spec : public Component {
public:
    std::string specName;
    int32_t specValue = 0;
    int32_t specMax = 0;
    Ref<Slider> specSlider;
    Ref<Text> nameText, valueText;

    void UpdateSpecs();
};

}  // namespace hf
