#pragma once
// A sprite, or a plain rectangle of `color` when there is none, optionally filled only in
// part (progress bars, charge rings, cooldowns).
//
// Filled images show `fillAmount` (0..1) of the picture: Horizontal from the left (origin 0)
// or the right (1); Vertical from the bottom (0) or the top (1); Radial360 a sweep around the
// centre starting at the bottom (origin 0), right (1), top (2) or left (3), clockwise unless
// `fillClockwise` is false. Hit testing ignores the fill: the whole rectangle catches pointers.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Higher values make the sprite's corner radii and line widths thinner.
    float pixelsPerUnitMultiplier = 1.0f;

    void Paint(UiPainter& painter, const Rect& localRect) const override;

    // The convex regions (local units) that a fill of `amount` keeps of `r`; empty for none.
    static std::vector<std::vector<Vector2>> FillRegions(const Rect& r, FillMethod method, int origin, bool clockwise,
                                                         float amount);
};

}  // namespace hf
