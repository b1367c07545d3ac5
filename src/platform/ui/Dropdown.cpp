/*
 * Keeps a chosen index into `options`, mirrors it in the caption, and builds the open list anew at
 * every Show(). A click on an item goes through Choose(), which hides the list and then sets the
 * value; a click on the blocker, or disabling the drop-down, only hides it. `list_` is the record
 * of an open list, and both Show() and Hide() decide by it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSound.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace hf {

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    const int clamped = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Choosing the current option again does nothing: no refresh and no `onValueChanged`.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Returns to index 0 without running `onValueChanged`; the caption is blank until options are
// added.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* t = captionText.Get()) t->text = valid ? options[static_cast<size_t>(value_)].text : std::string();
    if (Image* i = captionImage.Get()) {
        i->sprite = valid ? options[static_cast<size_t>(value_)].image : nullptr;
        // An Image without a sprite would draw a plain rectangle, so it is switched off instead.
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UiSound::Raise(UiSoundKind::Click);
    Show();
}

void Dropdown::Choose(int index) {
    // Closed first, so `onValueChanged` listeners run with the list already gone and may call
    // Show() again.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Hide() {
    GameObject* list = list_.Get();
    // Cleared before the teardown, so a nested Hide() finds nothing left to do.
    list_.Reset();
    if (!list) return;
    // Off at once so it stops catching pointers this frame; freed at the end of the frame.
    list->SetActive(false);
    scene().Destroy(*list);
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* own = rectTransform();
    Canvas* canvas = own ? own->canvas() : nullptr;
    RectTransform* canvasRect = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (!canvasRect) return;

    // Where the drop-down sits, in the canvas's coordinates measured from its lower-left corner.
    const Rect screenRect = own->GetScreenRect();
    const Rect canvasArea = canvasRect->rect();
    const Vector2 lo = canvasRect->ScreenToLocal(screenRect.min()) - canvasArea.min();
    const Vector2 hi = canvasRect->ScreenToLocal(screenRect.max()) - canvasArea.min();
    const float width = hi.x - lo.x;
    const float contentHeight = itemHeight * static_cast<float>(options.size());

    Scene& s = scene();
    s.BeginBuild();
    // The root covers the canvas; its blocker closes the list on any click outside it.
    RectTransform& root = UiBuilder::CreateRect(*canvasRect, "Dropdown List");
    root.Stretch();
    list_ = Ref<GameObject>(root.gameObject());
    // Made before the list, so as the earlier sibling it lies beneath it and gets only the clicks
    // that miss the list.
    Image& blocker = UiBuilder::CreateImage(root, "Blocker", Color::clear);
    blocker.rectTransform()->Stretch();
    Button& close = blocker.gameObject().AddComponent<Button>();
    close.transition = Transition::None;
    close.onClick.AddListener(*this, &Dropdown::Hide);

    ScrollRect& scroll = UiBuilder::CreateScrollView(root, "List", Vector2(width, maxListHeight));
    scroll.horizontal = false;
    // The viewport is inset in the list: its (negative) sizeDelta is that inset.
    const float inset = scroll.viewport.Get() ? -scroll.viewport.Get()->sizeDelta.y : 0.0f;
    const float height = std::min(contentHeight + inset, maxListHeight);
    const float viewport = height - inset;
    // Opens below if the list fits there, or if there is at least as much room below as above.
    // With lo.y 300, hi.y 364, height 480 and a canvas 1080 high, 300 - 480 is negative and 300 <
    // 716, so it opens above.
    const bool below = lo.y - height >= 0.0f || lo.y >= canvasArea.height - hi.y;
    RectTransform& listRect = *scroll.rectTransform();
    listRect.sizeDelta.y = height;
    listRect.SetAnchor(Vector2(0.0f));
    listRect.pivot = Vector2(0.0f, below ? 1.0f : 0.0f);
    listRect.anchoredPosition = Vector2(lo.x, below ? lo.y : hi.y);
    scroll.GetComponent<Image>()->color = listColor;

    RectTransform& content = *scroll.content.Get();
    content.sizeDelta.y = contentHeight;
    for (size_t i = 0; i < options.size(); ++i) {
        const bool chosen = static_cast<int>(i) == value_;
        Button& item = UiBuilder::CreateButton(content, "Item " + std::to_string(i), options[i].text);
        RectTransform& r = *item.rectTransform();
        r.anchorMin = Vector2(0.0f, 1.0f);
        r.anchorMax = Vector2(1.0f, 1.0f);
        r.pivot = Vector2(0.5f, 1.0f);
        // Rows still step by `itemHeight`; the 2 units taken off leave a gap between them.
        r.sizeDelta = Vector2(0.0f, itemHeight - 2.0f);
        r.anchoredPosition = Vector2(0.0f, -itemHeight * static_cast<float>(i));
        if (auto* bg = item.GetComponent<Image>()) {
            bg->color = chosen ? selectedItemColor : itemColor;
            bg->sprite = nullptr;
        }
        if (auto* label = item.GetComponentInChildren<Text>()) {
            label->fontSize = itemFontSize;
            label->color = itemTextColor;
            label->richText = false;
        }
        const int index = static_cast<int>(i);
        // Held as a Ref, so a click does nothing once the drop-down is gone.
        Ref<Dropdown> self(*this);
        item.onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) d->Choose(index);
        });
    }
    // Open with the chosen option in view.
    const float wanted = itemHeight * static_cast<float>(value_) - (viewport - itemHeight) * 0.5f;
    content.anchoredPosition.y = std::clamp(wanted, 0.0f, std::max(0.0f, contentHeight - viewport));
    s.EndBuild();
}

}  // namespace hf
