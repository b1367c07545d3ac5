#pragma once
// What a map box is built as, by its "kind" (see MapLayout.h): the solid pieces that become
// its colliders and the visual pieces that only draw, in the box's own space (its centre,
// before its yaw and pitch). Visual-only pieces have no collider and cost nothing headless;
// every piece a map builds is static.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace hf {

struct MapBox;

struct MapPiece {
    enum class Shape { Box, Cylinder, Sphere };
    Shape shape = Shape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};     // a cylinder: diameter in x and z, height in y; a sphere: its extent
    bool solid = true;       // a collider as well as a surface
    bool drawn = true;       // false: a collider only (a barrel's box around its drum)
    const char* material = nullptr;  // null: the box's own look
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the look's colour
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
};

class MapProps {
public:
    static bool Known(const std::string& kind);
    static std::string Names();
    // The material a kind is made of when its box names none ("" for a plain block).
    static const char* DefaultMaterial(const std::string& kind);
    // The pieces of `box`; a plain block is one solid piece of its size.
    static std::vector<MapPiece> Pieces(const MapBox& box);
};

}  // namespace hf
