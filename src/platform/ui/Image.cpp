/*
 * Paints a sprite, or a plain rectangle without one, into the given rectangle. Paint sets a mask
 * from FillRegions for a partly filled image, draws the texture and then the vector shapes over
 * it, and removes the mask. Shape coordinates are fractions of the rectangle and InUnit converts
 * them.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiPainter.h"

namespace hf {
namespace {

Vector2 InUnit(const Rect& r, const Vector2& unit) { return r.min() + unit * r.size(); }

Rect InUnit(const Rect& r, const Rect& unit) { return Rect::MinMax(InUnit(r, unit.min()), InUnit(r, unit.max())); }

// Positions stretch with the rectangle, but corner radius and line thickness depend only on `ppu`:
// a radius of 12 at 2 is drawn as 6.
void PaintShape(UiPainter& p, const SpriteShape& s, const Rect& r, const Color& tint, float ppu) {
    const Color c = s.color * tint;
    switch (s.kind) {
        case SpriteShape::Kind::Rect: p.FillRect(InUnit(r, s.area), c, s.cornerRadius / ppu); break;
        case SpriteShape::Kind::Ellipse: p.FillEllipse(InUnit(r, s.area), c); break;
        case SpriteShape::Kind::Polygon: {
            std::vector<Vector2> pts;
            pts.reserve(s.points.size());
            for (const Vector2& u : s.points) pts.push_back(InUnit(r, u));
            p.FillConvex(pts, c);
            break;
        }
        case SpriteShape::Kind::Line:
            if (s.points.size() == 2) p.Line(InUnit(r, s.points[0]), InUnit(r, s.points[1]), s.thickness / ppu, c);
            break;
    }
}

}  // namespace

// Returns convex polygons that together cover the part to keep; none when the amount is zero.
std::vector<std::vector<Vector2>> Image::FillRegions(const Rect& r, FillMethod method, int origin, bool clockwise,
                                                      float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect kept = r;
        if (method == FillMethod::Horizontal) {
            kept.width = r.width * amount;
            // Origin 1 keeps the far end: 200 wide at 0.25 keeps the last 50.
            if (origin == 1) kept.x = r.xMax() - kept.width;
        } else {
            kept.height = r.height * amount;
            if (origin == 1) kept.y = r.yMax() - kept.height;
        }
        return {{kept.min(), {kept.xMax(), kept.yMin()}, kept.max(), {kept.xMin(), kept.yMax()}}};
    }
    // Radial: a fan of triangles from the centre, each at most a quarter turn, reaching far
    // enough past the rectangle that their outer edges never cut it.
    static constexpr float kStartDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStartDegrees[std::clamp(origin, 0, 3)];
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    const Vector2 c = r.center();
    // The outer edge of a quarter-turn triangle comes as near as 0.7 of `reach`, about 1.4
    // diagonals, while the corners lie half a diagonal from the centre.
    const float reach = 2.0f * glm::length(r.size()) + 1.0f;
    // A sweep of 300 degrees gives 4 pieces of 75. The small subtraction keeps rounding from
    // adding a piece at exact quarters.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0f - 1e-4f)));
    std::vector<std::vector<Vector2>> out;
    for (int i = 0; i < pieces; ++i) {
        const float a0 = (start + sweep * static_cast<float>(i) / static_cast<float>(pieces)) * Mathf::Deg2Rad;
        const float a1 = (start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces)) * Mathf::Deg2Rad;
        out.push_back({c, c + Vector2(std::cos(a0), std::sin(a0)) * reach, c + Vector2(std::cos(a1), std::sin(a1)) * reach});
    }
    return out;
}

void Image::Paint(UiPainter& painter, const Rect& r) const {
    const Color tint = drawColor();
    if (type == Type::Filled) {
        // Must return before a mask is set, since the clearing at the end is skipped.
        if (fillAmount <= 0.0f) return;
        if (fillAmount < 1.0f) painter.SetFillMask(FillRegions(r, fillMethod, fillOrigin, fillClockwise, fillAmount));
    }
    const float ppu = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    if (!sprite) {
        painter.FillRect(r, tint);
    } else {
        if (sprite->textureId != 0) painter.Texture(sprite->textureId, r, sprite->uv, tint);
        for (const SpriteShape& s : sprite->shapes()) PaintShape(painter, s, r, tint, ppu);
    }
    // Otherwise the mask would still be set for whatever the painter draws next.
    painter.ClearFillMask();
}

}  // namespace hf
