#pragma once
// A flat, unlit picture in the world: a rectangle in its object's local XY plane, seen from
// both sides, drawn after the opaque geometry (depth-tested, not depth-writing) so it blends
// over what lies behind it. Health bars are sprites whose pivot sits at their left edge and
// whose object's x scale is the fill.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Color.h"
#include "platform/render/ProceduralTexture.h"

namespace hf {

class SpriteRenderer : public Component {
public:
    Color color = Color::white;
    Vector2 size{1.0f, 1.0f};   // world units before the object's scale
    Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle at the object's origin, 0..1 of size
    ProceduralTexture texture = ProceduralTexture::None;  // None: a solid rectangle
    // Turns the rectangle to face the camera each time it is drawn (keeps the object's scale).
    bool billboard = false;
    // Among sprites at the same distance, higher draws later (on top).
    int sortingOrder = 0;
};

}  // namespace hf
