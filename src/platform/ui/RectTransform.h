#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas reference pixels.
//
// The anchors (fractions of the parent's rectangle) give a reference area; `sizeDelta` is
// how much bigger than that area the element is, and `anchoredPosition` is where the
// element's pivot sits relative to the anchors' point chosen by the pivot. With both anchors
// at one point, `sizeDelta` is simply the size. The object's Transform supplies the UI tree
// (parent, children, sibling order = draw order), its local scale (x, y, about the pivot) and
// its rotation about z; its local position is not used by UI layout.
//
// Values are plain fields: the tree walk reads them every frame, so a change shows in the
// next hit test and the next drawn frame.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiFrame.h"

namespace hf {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Placement of an element: its screen frame and its rectangle in local units.
    struct Placement {
        UiFrame frame;
        Rect rect;
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Distances of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // Both anchors at `anchor` (the pivot is left as it is).
    void SetAnchor(const Vector2& anchor);
    // Fills the parent, `inset` reference pixels in from every edge.
    void Stretch(float inset = 0.0f);
    // Makes the rectangle `size` wide (or high) with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units relative to the pivot (for the current screen size).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Current placement on the screen, walked through the parents (Screen::width/height).
    Placement placement() const;
    // Bounding box on the screen in pixels (origin bottom-left).
    Rect GetScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // Screen pixels to local units (relative to the pivot) and back.
    Vector2 ScreenToLocal(const Vector2& screen) const;
    Vector2 LocalToScreen(const Vector2& local) const;

    // Where this element sits inside a parent placed at `parent`.
    Placement PlaceIn(const Placement& parent) const;

    RectTransform* parentRect() const;
    // The root canvas that draws this element, or null outside any canvas.
    Canvas* canvas() const;

private:
    Placement PlacementFor(const Vector2& screenSize) const;
};

}  // namespace hf
