#include "game/settings/SensitivitySetting.h"

#include <algorithm>
#include <cmath>

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void SensitivitySetting::Start() {
    sens = PlayerPrefs::GetInt(prefs::sensitivity);
    if (sliderText) sliderText->text = std::to_string(sens);
    if (!slider) return;
    slider->onValueChanged.AddListener(*this, &SensitivitySetting::OnSliderValueChanged);
    const float clamped = std::clamp(static_cast<float>(sens), slider->minValue(), slider->maxValue());
    // The change event stores the clamped value; a slider already at it raises none, so the
    // value goes through the handler itself whenever the stored one was out of range.
    slider->SetValueWithoutNotify(clamped);
    if (clamped != static_cast<float>(sens)) OnSliderValueChanged(clamped);
}

void SensitivitySetting::OnSliderValueChanged(float value) {
    const auto v = static_cast<int32_t>(std::trunc(value));
    if (sliderText) sliderText->text = std::to_string(v);
    sens = v;
    PlayerPrefs::SetInt(prefs::sensitivity, v);
}

}  // namespace hf
