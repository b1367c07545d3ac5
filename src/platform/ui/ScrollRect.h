#pragma once
// A scroll view: dragging inside it (or the mouse wheel over it) moves `content` within
// `viewport` (its own rectangle when unset) along the enabled axes. `content` must be a child
// of the viewport; put a RectMask2D on the viewport to clip what lies outside.
//
// Clamped movement keeps the content covering the viewport (content smaller than the
// viewport stays where its pivot puts it, e.g. at the top for a top pivot). With inertia the
// content keeps gliding after a release, slowing by `decelerationRate` per second.
// `onValueChanged` runs with the normalized position whenever the content moved.
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvent.h"
#include "platform/core/Component.h"

namespace hf {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Reference pixels per wheel notch.
    float scrollSensitivity = 40.0f;
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.0f); }

    // 0 at the left/bottom end, 1 at the right/top end (per axis; 0 when nothing to scroll).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    RectTransform* rectTransform() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's rectangle and the viewport's, both in the viewport's local units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move so it obeys the clamp (zero when it does).
    Vector2 ClampOffset(const Vector2& move) const;
    void MoveContent(const Vector2& delta);
    void SetNormalizedAxis(int axis, float v);
    Vector2 PointerInView(const PointerEventData& data) const;

    bool dragging_ = false;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 lastContentPosition_{0.0f};
    Vector2 velocity_{0.0f};
};

}  // namespace hf
