#pragma once
// A picture for an Image, drawn from primitives (the game ships no bitmap art) or taken from
// a texture of the renderer. Shapes are placed in the unit square of the image's rectangle
// (0..1, y up), so a sprite stretches with its image; corner radii and line thicknesses are
// in reference pixels, so rounded corners stay round when stretched.
//
// Sprites are immutable once shared: images hold `SpriteRef`s, and comparing two refs tells
// whether an image shows a given sprite.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace hf {

struct SpriteShape {
    enum class Kind { Rect, Ellipse, Polygon, Line };
    Kind kind = Kind::Rect;
    Rect area{0.0f, 0.0f, 1.0f, 1.0f};  // Rect, Ellipse: unit square coordinates
    float cornerRadius = 0.0f;          // Rect: reference pixels
    std::vector<Vector2> points;        // Polygon (convex), Line (from, to): unit square
    float thickness = 0.0f;             // Line: reference pixels
    Color color = Color::white;       // multiplied by the image's colour
};

class Sprite {
public:
    explicit Sprite(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<SpriteShape>& shapes() const { return shapes_; }
    // A renderer texture drawn over the whole rectangle before the shapes (0: none).
    uint64_t textureId = 0;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    Sprite& AddRect(const Rect& area, float cornerRadius = 0.0f, const Color& color = Color::white);
    Sprite& AddEllipse(const Rect& area, const Color& color = Color::white);
    Sprite& AddPolygon(std::vector<Vector2> convexPoints, const Color& color = Color::white);
    Sprite& AddLine(const Vector2& from, const Vector2& to, float thickness, const Color& color = Color::white);

    // Common sprites of the interface.
    static std::shared_ptr<const Sprite> RoundedRect(float cornerRadius);
    static std::shared_ptr<const Sprite> Circle();
    // A ring filling the unit square; `width` is the band's share of the radius (0..1). Radial
    // fills sweep it like a gauge.
    static std::shared_ptr<const Sprite> Ring(float width);
    // A triangle pointing down (drop-down arrows) or up.
    static std::shared_ptr<const Sprite> Arrow(bool down);
    static std::shared_ptr<const Sprite> Checkmark();

private:
    std::string name_;
    std::vector<SpriteShape> shapes_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace hf
