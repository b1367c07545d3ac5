/*
 * Builds sprites as ordered lists of simple shapes. The Add methods append one shape and return
 * the sprite so calls can be chained, and the static functions use them to make shared icons whose
 * coordinates lie in a unit square with y pointing up.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace hf {

Sprite& Sprite::AddRect(const Rect& area, float cornerRadius, const Color& color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Rect;
    s.area = area;
    s.cornerRadius = cornerRadius;
    s.color = color;
    shapes_.push_back(std::move(s));
    return *this;
}

Sprite& Sprite::AddEllipse(const Rect& area, const Color& color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Ellipse;
    s.area = area;
    s.color = color;
    shapes_.push_back(std::move(s));
    return *this;
}

// Points must form a convex outline, which is not checked here; other outlines have to be split
// into convex pieces, as Ring does.
Sprite& Sprite::AddPolygon(std::vector<Vector2> convexPoints, const Color& color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Polygon;
    s.points = std::move(convexPoints);
    s.color = color;
    shapes_.push_back(std::move(s));
    return *this;
}

Sprite& Sprite::AddLine(const Vector2& from, const Vector2& to, float thickness, const Color& color) {
    SpriteShape s;
    s.kind = SpriteShape::Kind::Line;
    s.points = {from, to};
    s.thickness = thickness;
    s.color = color;
    shapes_.push_back(std::move(s));
    return *this;
}

SpriteRef Sprite::RoundedRect(float cornerRadius) {
    auto s = std::make_shared<Sprite>("RoundedRect");
    s->AddRect(Rect(0, 0, 1, 1), cornerRadius);
    return s;
}

SpriteRef Sprite::Circle() {
    auto s = std::make_shared<Sprite>("Circle");
    s->AddEllipse(Rect(0, 0, 1, 1));
    return s;
}

SpriteRef Sprite::Ring(float width) {
    auto s = std::make_shared<Sprite>("Ring");
    constexpr int kSegments = 64;
    const float outer = 0.5f;
    // The width is a fraction of the radius: 0.2 gives an inner radius of 0.4, and 1 fills the
    // whole disc.
    const float inner = outer * (1.0f - std::clamp(width, 0.0f, 1.0f));
    const auto at = [](float radius, int i) {
        const float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSegments;
        return Vector2(0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a));
    };
    for (int i = 0; i < kSegments; ++i) {
        // The corners run around the quad's edge; swapping the last two would make its sides
        // cross. At the last step i + 1 is 64, a full turn, which meets the first segment.
        s->AddPolygon({at(inner, i), at(outer, i), at(outer, i + 1), at(inner, i + 1)});
    }
    return s;
}

SpriteRef Sprite::Arrow(bool down) {
    auto s = std::make_shared<Sprite>(down ? "ArrowDown" : "ArrowUp");
    // The tip is the point at x = 0.5, at y = 0 for down and y = 1 for up.
    if (down) s->AddPolygon({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}});
    else s->AddPolygon({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
    return s;
}

SpriteRef Sprite::Checkmark() {
    auto s = std::make_shared<Sprite>("Checkmark");
    // The second stroke starts at x = 0.38, just left of where the first ends at 0.4, so the two
    // overlap at the corner.
    s->AddLine({0.12f, 0.52f}, {0.4f, 0.22f}, 6.0f).AddLine({0.38f, 0.22f}, {0.88f, 0.8f}, 6.0f);
    return s;
}

}  // namespace hf
