#pragma once
// A value in [minValue, maxValue] shown by a fill and a handle, and set by pressing or
// dragging along the slider while it is interactable (bars that only display a value set
// `interactable` = false).
//
// Every change of the value, by pointer or by SetValue (or a range change that clamps it),
// runs `onValueChanged` with the new value; SetValueWithoutNotify does not. With
// `wholeNumbers` the value is rounded to an integer.
//
// The fill's and the handle's RectTransforms are driven along the slider's direction: the
// fill's anchors span 0..value and the handle's anchors sit at the value. Pointer positions
// map to values across the handle's parent (else the fill's parent, else the slider).
#include "platform/ui/LayoutController.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public ILayoutController {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void ApplyLayout(const Rect& ownRect) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateFromPointer(const PointerEventData& data);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    float soundAt_ = 0.0f;  // normalised value at the last interface sound
};

}  // namespace hf
