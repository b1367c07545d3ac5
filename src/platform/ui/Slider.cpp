/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of the track in UpdateFromPointer, and that fraction sets
 * the value. Set stores a changed value, then updates the visuals and then notifies, so listeners
 * find the slider already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSound.h"

namespace hf {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even after Set, which returns early when the value stays the same. With value 5 in 0
    // to 10, raising the maximum to 20 keeps the 5 but moves the fraction from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    if (v < minValue_) v = minValue_;
    if (v > maxValue_) v = maxValue_;
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, Mathf::Clamp01(t))); }

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

// Writes only the anchors along the slider's axis. At a fraction of 0.25 the fill spans 0 to 0.25,
// or 0.75 to 1 when reversed, with the handle at 0.25 or 0.75.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[a] = reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[a] = reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed() ? 1.0f - t : t;
        handle->anchorMin[a] = at;
        handle->anchorMax[a] = at;
    }
}

void Slider::ApplyLayout(const Rect&) { UpdateVisuals(); }

void Slider::UpdateFromPointer(const PointerEventData& data) {
    const RectTransform* area = rectTransform();
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in the handle's
    // parent, else the fill's, else the slider itself.
    if (const RectTransform* h = handleRect.Get(); h && h->parentRect()) area = h->parentRect();
    else if (const RectTransform* f = fillRect.Get(); f && f->parentRect()) area = f->parentRect();
    if (!area) return;
    const RectTransform::Placement p = area->placement();
    const Vector2 local = p.frame.ToLocal(data.position);
    const int a = axis();
    const float length = p.rect.size()[a];
    if (length <= 0.0f) return;
    // With the rectangle starting at -100 and 200 long, a local 50 gives 0.75, or 0.25 when
    // reversed.
    float t = Mathf::Clamp01((local[a] - p.rect.min()[a]) / length);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data);
    UiSound::Raise(UiSoundKind::Slide);
    // Read after the move, so the ticks of a following drag count from where the press landed.
    soundAt_ = normalizedValue();
}

void Slider::OnDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data);
    // One tick per step of travel, so a long drag ticks like a detent rather than buzzing.
    if (std::fabs(normalizedValue() - soundAt_) + 1e-4f >= UiSound::kSlideStep) {
        UiSound::Raise(UiSoundKind::Slide);
        soundAt_ = normalizedValue();
    }
}

// With the threshold on, the value would stand still after the press until the pointer had
// travelled far enough.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace hf
