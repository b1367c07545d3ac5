/*
 * Assembles widgets from nested objects in layers. CreateRect makes the child object, CreateImage
 * and CreateText add a graphic to it, and the widget builders combine these, adjust the anchors
 * and hand the parts to the main component through Refs. Colours, radii and label sizes come from
 * the shared style, and proportions mostly from the widget's height. Since each helper applies
 * defaults first, the adjustments have to follow the call that made the part.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hf {
namespace {

// A label that fills its parent. It is no raycast target, so the pointer reaches the graphic
// behind it; callers that want an inset or a clickable label change that afterwards.
Text& Label(Component& parent, const std::string& text, float size, TextAnchor alignment) {
    Text& t = UiBuilder::CreateText(parent, "Text", text, size, alignment);
    t.rectTransform()->Stretch();
    t.raycastTarget = false;
    return t;
}

}  // namespace

// One style for the whole program, made on first use and returned by mutable reference. Builders
// copy its values into the widgets, so a change affects only widgets created later.
UiBuilder::Style& UiBuilder::style() {
    static Style s;
    return s;
}

Canvas& UiBuilder::CreateCanvas(Scene& scene, const std::string& name, const Vector2& referenceResolution, int sortingOrder) {
    GameObject& obj = scene.CreateGameObject(name);
    obj.AddComponent<RectTransform>();
    Canvas& c = obj.AddComponent<Canvas>();
    c.referenceResolution = referenceResolution;
    c.sortingOrder = sortingOrder;
    return c;
}

// The base of every widget below a canvas. The new object joins the parent's scene and hangs under
// the parent's transform, which is why any component of the parent object will do.
RectTransform& UiBuilder::CreateRect(Component& parent, const std::string& name, const Vector2& size) {
    GameObject& obj = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform& r = obj.AddComponent<RectTransform>();
    r.sizeDelta = size;
    return r;
}

Image& UiBuilder::CreateImage(Component& parent, const std::string& name, const Color& color, SpriteRef sprite,
                              const Vector2& size) {
    Image& img = CreateRect(parent, name, size).gameObject().AddComponent<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

RawImage& UiBuilder::CreateRawImage(Component& parent, const std::string& name, const Vector2& size) {
    return CreateRect(parent, name, size).gameObject().AddComponent<RawImage>();
}

Text& UiBuilder::CreateText(Component& parent, const std::string& name, const std::string& text, float fontSize,
                            TextAnchor alignment, const Vector2& size) {
    Text& t = CreateRect(parent, name, size).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = style().text;
    return t;
}

// The image and the button share one object, so the returned button's rectangle is also that of
// its background; the label is a child of it.
Button& UiBuilder::CreateButton(Component& parent, const std::string& name, const std::string& label, const Vector2& size) {
    Image& bg = CreateImage(parent, name, style().button, Sprite::RoundedRect(style().cornerRadius), size);
    Button& b = bg.gameObject().AddComponent<Button>();
    b.targetGraphic = Ref<Graphic>(bg);
    Label(bg, label, style().fontSize, TextAnchor::MiddleCenter);
    return b;
}

Toggle& UiBuilder::CreateToggle(Component& parent, const std::string& name, const std::string& label, const Vector2& size) {
    RectTransform& root = CreateRect(parent, name, size);
    Toggle& t = root.gameObject().AddComponent<Toggle>();
    // The box is a square as high as the toggle. At the default height of 64 the check mark
    // measures 51.2 and the label starts at 64 + 16 = 80.
    const float box = size.y;
    Image& bg = CreateImage(root, "Background", style().field, Sprite::RoundedRect(style().cornerRadius * 0.6f), {box, box});
    bg.rectTransform()->SetAnchor({0.0f, 0.5f});
    // The pivot matches the anchor, so the box's left edge lies on the toggle's left edge; with a
    // centred pivot half of it would stick out.
    bg.rectTransform()->pivot = {0.0f, 0.5f};
    Image& check = CreateImage(bg, "Checkmark", style().text, Sprite::Checkmark(), {box * 0.8f, box * 0.8f});
    // Leaves the pointer to the box underneath, which is the toggle's target graphic.
    check.raycastTarget = false;
    Text& text = Label(root, label, style().fontSize * 0.85f, TextAnchor::MiddleLeft);
    text.rectTransform()->SetOffsetMin({box + 16.0f, 0.0f});
    text.raycastTarget = true;  // the label toggles too
    t.targetGraphic = Ref<Graphic>(bg);
    t.graphic = Ref<Graphic>(check);
    // Has to follow the assignment of `graphic`, because the check mark is switched through that
    // reference. A new toggle starts on, unlike a bare Toggle component, and no event is raised.
    t.SetIsOnWithoutNotify(true);
    return t;
}

Slider& UiBuilder::CreateSlider(Component& parent, const std::string& name, float minValue, float maxValue, float value,
                                const Vector2& size) {
    RectTransform& root = CreateRect(parent, name, size);
    Slider& s = root.gameObject().AddComponent<Slider>();
    // Half the height as corner radius gives the track and the fill fully round ends.
    const float radius = size.y * 0.5f;
    Image& track = CreateImage(root, "Background", style().field, Sprite::RoundedRect(radius), size);
    track.rectTransform()->Stretch();
    RectTransform& fillArea = CreateRect(root, "Fill Area");
    fillArea.Stretch();
    Image& fill = CreateImage(fillArea, "Fill", style().fill, Sprite::RoundedRect(radius));
    fill.rectTransform()->Stretch();  // the slider drives its anchors along the slider's axis
    fill.raycastTarget = false;
    RectTransform& handleArea = CreateRect(root, "Handle Slide Area");
    handleArea.Stretch();
    // Insets the handle's area by the radius at both ends: a slider of 480 by 40 leaves 440 for
    // it, from 20 to 460. The handle, 1.4 times the height, measures 56 and so stands out above
    // and below the track.
    handleArea.SetOffsetMin({radius, 0.0f});
    handleArea.SetOffsetMax({-radius, 0.0f});
    Image& handle = CreateImage(handleArea, "Handle", style().text, Sprite::Circle(), {size.y * 1.4f, size.y * 1.4f});
    s.fillRect = Ref<RectTransform>(*fill.rectTransform());
    s.handleRect = Ref<RectTransform>(*handle.rectTransform());
    s.targetGraphic = Ref<Graphic>(handle);
    // Range first, so the value is clamped to it.
    s.SetMinValue(minValue);
    s.SetMaxValue(maxValue);
    s.SetValueWithoutNotify(value);
    return s;
}

Dropdown& UiBuilder::CreateDropdown(Component& parent, const std::string& name, const std::vector<std::string>& options,
                                    const Vector2& size) {
    Image& bg = CreateImage(parent, name, style().field, Sprite::RoundedRect(style().cornerRadius), size);
    Dropdown& d = bg.gameObject().AddComponent<Dropdown>();
    d.targetGraphic = Ref<Graphic>(bg);
    Text& caption = Label(bg, "", style().fontSize * 0.85f, TextAnchor::MiddleLeft);
    caption.rectTransform()->SetOffsetMin({20.0f, 0.0f});
    // Keeps a square as wide as the dropdown is high free for the arrow, so the caption cannot run
    // under it. At the default size the caption spans from 20 to 340 of 420.
    caption.rectTransform()->SetOffsetMax({-size.y, 0.0f});
    Image& arrow = CreateImage(bg, "Arrow", style().text, Sprite::Arrow(true), {size.y * 0.35f, size.y * 0.25f});
    arrow.rectTransform()->SetAnchor({1.0f, 0.5f});
    // Centres the arrow in that free square: at a height of 80 it sits 40 from the right edge and
    // measures 28 by 20.
    arrow.rectTransform()->anchoredPosition = {-size.y * 0.5f, 0.0f};
    arrow.raycastTarget = false;
    d.captionText = Ref<Text>(caption);
    d.AddOptions(options);
    return d;
}

InputField& UiBuilder::CreateInputField(Component& parent, const std::string& name, const std::string& placeholder,
                                        const Vector2& size) {
    Image& bg = CreateImage(parent, name, style().field, Sprite::RoundedRect(style().cornerRadius), size);
    InputField& f = bg.gameObject().AddComponent<InputField>();
    f.targetGraphic = Ref<Graphic>(bg);
    Text& hint = Label(bg, placeholder, style().fontSize, TextAnchor::MiddleLeft);
    // Label names its object "Text"; renaming the hint tells it apart from the sibling that holds
    // the typed text.
    hint.gameObject().SetName("Placeholder");
    hint.color = style().placeholder;
    hint.rectTransform()->Stretch(20.0f);
    Text& text = Label(bg, "", style().fontSize, TextAnchor::MiddleLeft);
    // The hint and the typed text share inset, font size and alignment, so typing begins just
    // where the placeholder stood.
    text.rectTransform()->Stretch(20.0f);
    f.textComponent = Ref<Text>(text);
    f.placeholder = Ref<Graphic>(hint);
    return f;
}

ScrollRect& UiBuilder::CreateScrollView(Component& parent, const std::string& name, const Vector2& size) {
    Image& bg = CreateImage(parent, name, style().panel, Sprite::RoundedRect(style().cornerRadius), size);
    ScrollRect& s = bg.gameObject().AddComponent<ScrollRect>();
    RectTransform& view = CreateRect(bg, "Viewport");
    view.Stretch(8.0f);
    // The mask sits on the inset viewport and not on the panel, so content is clipped 8 units
    // inside the panel's edge and its border stays visible.
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = CreateRect(view, "Content");
    content.anchorMin = {0.0f, 1.0f};
    content.anchorMax = {1.0f, 1.0f};
    // With the pivot on the top edge the content grows downwards when its height is set, and its
    // top stays in place.
    content.pivot = {0.5f, 1.0f};
    // Replaces the 100 by 100 of CreateRect. Between anchors at both sides the width is an
    // addition to the viewport's, so 0 means equally wide: 584 in a view of 600. The height
    // remains 0 until the content is sized.
    content.sizeDelta = {0.0f, 0.0f};
    content.anchoredPosition = {0.0f, 0.0f};
    s.viewport = Ref<RectTransform>(view);
    s.content = Ref<RectTransform>(content);
    return s;
}

}  // namespace hf
