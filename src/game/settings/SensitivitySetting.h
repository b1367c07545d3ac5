#pragma once
// The touch look sensitivity ("sensitivity", an integer): the slider shows the stored value
// clamped to its range before the first frame, and a stored value outside the range is
// stored clamped at once (so the look pad, which reads the key when it starts, never sees a
// value the slider cannot show). Every change of the slider stores its whole part.
#include <cstdint>

#include "platform/core/Component.h"

namespace hf {

class Slider;
class Text;

class SensitivitySetting : public Component {
public:
    Ref<Text> sliderText;
    Ref<Slider> slider;
    int32_t sens = 0;

    void Start() override;
    void OnSliderValueChanged(float value);
};

}  // namespace hf
