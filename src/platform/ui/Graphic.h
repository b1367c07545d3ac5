#pragma once
// Base of everything a canvas draws (Image, RawImage, Text, and game-made graphics).
//
// A graphic draws its object's RectTransform rectangle through a UiPainter each built UI
// frame, after its parent and before its later siblings and its own children. With
// `raycastTarget` it also catches pointers inside its rectangle: the event system hit-tests
// graphics, never bare rectangles. Needs a RectTransform on the same object to show.
#include "platform/core/Component.h"
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace hf {

class RectTransform;
class UiPainter;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A widget's state colour (pressed, disabled...) multiplied into `color` when drawn.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    Color drawColor() const { return color * tint_; }

    // Draws into `localRect` (the RectTransform rectangle in local units).
    virtual void Paint(UiPainter& painter, const Rect& localRect) const = 0;
    // Whether a pointer at `local` hits this graphic; by default anywhere in its rectangle.
    virtual bool HitTest(const Vector2& local, const Rect& localRect) const { return localRect.Contains(local); }

private:
    Color tint_ = Color::white;
};

}  // namespace hf
