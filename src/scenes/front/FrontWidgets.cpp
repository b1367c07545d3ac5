/*
 * Wraps the UI builder so that a widget is created and positioned in one call. Label, Panel and
 * ButtonAt finish in Place, while Screen stretches over its parent instead; ScreenState then
 * describes which of several such screens an animator state shows.
 */
#include "scenes/front/FrontWidgets.h"

#include "platform/core/Core.h"
#include "platform/ui/Ui.h"

namespace hf::front {

RectTransform& Place(RectTransform& r, const Vector2& anchor, const Vector2& position) {
    r.SetAnchor(anchor);
    // With anchor and pivot equal, the offset runs from a point of the parent to the same point of
    // the widget: anchor {1, 1} with position {-40, -10} leaves 40 free at the right and 10 at the
    // top.
    r.pivot = anchor;
    r.anchoredPosition = position;
    return r;
}

Text& Label(Component& parent, const std::string& name, const std::string& text, float size, const Vector2& anchor,
            const Vector2& position, const Vector2& box, TextAnchor align) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, align, box);
    // Keeps the text from catching presses meant for a button it lies on.
    t.raycastTarget = false;
    Place(*t.rectTransform(), anchor, position);
    return t;
}

Image& Panel(Component& parent, const std::string& name, const Color& color, const Vector2& size, const Vector2& anchor,
             const Vector2& position) {
    Image& image = UiBuilder::CreateImage(parent, name, color, Sprite::RoundedRect(UiBuilder::style().cornerRadius), size);
    image.raycastTarget = false;
    Place(*image.rectTransform(), anchor, position);
    return image;
}

Image& Screen(Component& parent, const std::string& name, const Color& color) {
    Image& image = UiBuilder::CreateImage(parent, name, color);
    image.rectTransform()->Stretch();
    image.gameObject().AddComponent<CanvasGroup>();
    return image;
}

Button& ButtonAt(Component& parent, const std::string& name, const std::string& label, const Vector2& size,
                 const Vector2& anchor, const Vector2& position, const Color& color) {
    Button& b = UiBuilder::CreateButton(parent, name, label, size);
    b.GetComponent<Image>()->color = color;
    Place(*b.GetComponent<RectTransform>(), anchor, position);
    return b;
}

void ScreenState(AnimatorController::Builder& b, const std::string& state, const std::string& shown,
                 const std::vector<std::string>& all) {
    b.State(state, 0.25f);
    // Every path is either shown or hidden, so the result does not depend on the state before. The
    // match is exact: a `shown` that is absent from `all` leaves them all hidden.
    for (const std::string& path : all) {
        if (path == shown) {
            b.Show(path).Fade(path, 0.0f, 1.0f, 0.0f, 0.25f, Easing::EaseOut);
        } else {
            b.Hide(path);
        }
    }
}

}  // namespace hf::front
