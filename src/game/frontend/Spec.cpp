/*
 * Copies the stat's fields into its widgets, each of which may be absent.
 */
#include "game/frontend/Spec.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void Spec::UpdateSpecs() {
    if (specSlider) {
        // The maximum goes first so that the value is set against the new range.
        specSlider->SetMaxValue(static_cast<float>(specMax));
        specSlider->SetValueWithoutNotify(static_cast<float>(specValue));
    }
    if (valueText) valueText->text = std::to_string(specValue);
    if (nameText) nameText->text = specName;
}

}  // namespace hf
