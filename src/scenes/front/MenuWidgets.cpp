/*
 * Builds a read-only progress bar from a standard slider, and a labelled stat row that puts such a
 * bar under its texts and hands all of them to a Spec.
 */
#include "scenes/front/MenuWidgets.h"

#include "game/frontend/Spec.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"

namespace hf::front {

Slider& Bar(Component& parent, const std::string& name, const Vector2& size, const Color& fill) {
    Slider& s = UiBuilder::CreateSlider(parent, name, 0.0f, 1.0f, 0.0f, size);
    s.interactable = false;
    s.transition = Selectable::Transition::None;
    // A slider without this child is accepted; the handle area is only switched off when it is
    // found.
    if (Transform* handle = s.transform().Find("Handle Slide Area")) handle->gameObject().SetActive(false);
    if (Transform* f = s.transform().Find("Fill Area/Fill")) f->gameObject().GetComponent<Image>()->color = fill;
    return s;
}

Spec& StatBar(Component& parent, const std::string& name, const std::string& label, float width, float x, float y, int32_t max) {
    RectTransform& row = Place(UiBuilder::CreateRect(parent, name, {width, 74.0f}), {0.0f, 1.0f}, {x, y});
    Spec& spec = row.gameObject().AddComponent<Spec>();
    spec.specName = label;
    spec.specMax = max;
    spec.nameText = &Label(row, "Name", label, 30.0f, {0.0f, 1.0f}, Vector2(0.0f), {width - 120.0f, 40.0f}, TextAnchor::MiddleLeft);
    spec.nameText->color = kDim;
    spec.valueText = &Label(row, "Value", "0", 32.0f, {1.0f, 1.0f}, Vector2(0.0f), {120.0f, 40.0f}, TextAnchor::MiddleRight);
    spec.valueText->fontStyle = Text::FontStyle::Bold;
    Slider& bar = Bar(row, "Bar", {width, 22.0f}, kGold);
    Place(*bar.GetComponent<RectTransform>(), {0.0f, 0.0f}, {0.0f, 4.0f});
    spec.specSlider = &bar;
    // Runs once every field is set, so the row shows its values as soon as it is built; before
    // this the texts and slider are not all connected.
    spec.UpdateSpecs();
    return spec;
}

}  // namespace hf::front
