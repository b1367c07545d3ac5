#include "scenes/map/MapProps.h"

#include <algorithm>
#include <array>

#include "scenes/map/MapLayout.h"

namespace hf {
namespace {

struct Kind {
    const char* name;
    const char* material;
};

const std::array<Kind, 8> kKinds{{{"block", ""},
                                  {"crate", "wood"},
                                  {"barrel", "metal"},
                                  {"low_wall", "concrete"},
                                  {"wall_opening", "concrete"},
                                  {"ramp", "concrete"},
                                  {"platform", "metal"},
                                  {"landmark", "concrete"}}};

const Color kShade{0.6f, 0.6f, 0.6f, 1.0f};

MapPiece Solid(const Vector3& center, const Vector3& size) { return {MapPiece::Shape::Box, center, size}; }

MapPiece Trim(const Vector3& center, const Vector3& size, const char* material = nullptr, const Color& tint = kShade) {
    MapPiece p{MapPiece::Shape::Box, center, size, false, true, material, tint};
    return p;
}

// The box with dark boards along its twelve edges, a little proud of the faces.
std::vector<MapPiece> Crate(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const float t = std::min({s.x, s.y, s.z}) * 0.1f;
    const Vector3 h = s * 0.5f;
    for (float a : {-1.0f, 1.0f}) {
        for (float b : {-1.0f, 1.0f}) {
            out.push_back(Trim({0.0f, a * (h.y - t * 0.4f), b * (h.z - t * 0.4f)}, {s.x + 0.02f, t, t}));
            out.push_back(Trim({a * (h.x - t * 0.4f), 0.0f, b * (h.z - t * 0.4f)}, {t, s.y + 0.02f, t}));
            out.push_back(Trim({a * (h.x - t * 0.4f), b * (h.y - t * 0.4f), 0.0f}, {t, t, s.z + 0.02f}));
        }
    }
    return out;
}

// A drum standing in the box, with two rolled ribs; the box is its collider.
std::vector<MapPiece> Barrel(const Vector3& s) {
    const float d = std::min(s.x, s.z);
    MapPiece hull = Solid(Vec3::zero, s);
    hull.drawn = false;
    std::vector<MapPiece> out = {hull};
    out.push_back({MapPiece::Shape::Cylinder, Vec3::zero, {d, s.y, d}, false});
    for (float y : {-0.22f, 0.22f}) {
        out.push_back({MapPiece::Shape::Cylinder, {0.0f, y * s.y, 0.0f}, {d * 1.05f, s.y * 0.05f, d * 1.05f}, false, true,
                       nullptr, kShade});
    }
    out.push_back({MapPiece::Shape::Cylinder, {0.0f, s.y * 0.5f, 0.0f}, {d * 0.92f, 0.02f, d * 0.92f}, false, true, nullptr,
                   Color{0.8f, 0.8f, 0.8f, 1.0f}});
    return out;
}

std::vector<MapPiece> LowWall(const Vector3& s) {
    return {Solid(Vec3::zero, s), Trim({0.0f, s.y * 0.5f + 0.04f, 0.0f}, {s.x + 0.08f, 0.08f, s.z + 0.08f})};
}

// A wall along its longer side with a gap in the middle: the two sides, the lintel over the
// gap and, for a window, the sill under it.
std::vector<MapPiece> WallOpening(const Vector3& s, const Vector3& opening) {
    const bool alongX = s.x >= s.z;
    const float length = alongX ? s.x : s.z;
    const float gap = std::min(opening.x, length - 0.4f);
    const float side = (length - gap) * 0.5f;
    const float bottom = -s.y * 0.5f;
    const float sill = std::min(opening.z, s.y - 0.2f);
    const float top = std::min(bottom + sill + opening.y, s.y * 0.5f);
    auto along = [&](float offset, float len, float y, float height) {
        const Vector3 c = alongX ? Vector3(offset, y, 0.0f) : Vector3(0.0f, y, offset);
        const Vector3 z = alongX ? Vector3(len, height, s.z) : Vector3(s.x, height, len);
        return Solid(c, z);
    };
    std::vector<MapPiece> out = {along(-(gap + side) * 0.5f, side, 0.0f, s.y), along((gap + side) * 0.5f, side, 0.0f, s.y)};
    if (top < s.y * 0.5f - 0.01f) out.push_back(along(0.0f, gap, (top + s.y * 0.5f) * 0.5f, s.y * 0.5f - top));
    if (sill > 0.01f) out.push_back(along(0.0f, gap, bottom + sill * 0.5f, sill));
    return out;
}

// A deck whose underside stands on four posts down to the ground.
std::vector<MapPiece> Platform(const MapBox& box) {
    const Vector3 s = box.size;
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const float drop = box.position.y - s.y * 0.5f;
    if (drop <= 0.05f) return out;
    const float post = 0.25f;
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            out.push_back({MapPiece::Shape::Box,
                           {x * (s.x * 0.5f - post), -s.y * 0.5f - drop * 0.5f, z * (s.z * 0.5f - post)},
                           {post, drop, post}, true, true, nullptr, kShade});
        }
    }
    return out;
}

// The base, and above it a mast with a tank and a beacon that glows: seen from anywhere.
std::vector<MapPiece> Landmark(const Vector3& s) {
    const float top = s.y * 0.5f;
    const float mast = std::max(6.0f, s.y * 2.0f);
    const float w = std::min(s.x, s.z);
    MapPiece beacon{MapPiece::Shape::Box, {0.0f, top + mast + w * 0.5f + 0.4f, 0.0f}, {0.5f, 0.5f, 0.5f}, false, true, "paint",
                    Color{1.0f, 0.35f, 0.2f, 1.0f}, Color{0.9f, 0.25f, 0.1f, 1.0f}};
    return {Solid(Vec3::zero, s),
            {MapPiece::Shape::Cylinder, {0.0f, top + mast * 0.5f, 0.0f}, {0.35f, mast, 0.35f}, false, true, "metal"},
            {MapPiece::Shape::Cylinder, {0.0f, top + mast, 0.0f}, {w * 0.9f, w * 0.6f, w * 0.9f}, false, true, "metal",
             Color{0.85f, 0.45f, 0.3f, 1.0f}},
            beacon};
}

}  // namespace

bool MapProps::Known(const std::string& kind) {
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return kind == k.name; });
}

std::string MapProps::Names() {
    std::string out;
    for (const Kind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

const char* MapProps::DefaultMaterial(const std::string& kind) {
    for (const Kind& k : kKinds) {
        if (kind == k.name) return k.material;
    }
    return "";
}

std::vector<MapPiece> MapProps::Pieces(const MapBox& box) {
    if (box.kind == "crate") return Crate(box.size);
    if (box.kind == "barrel") return Barrel(box.size);
    if (box.kind == "low_wall") return LowWall(box.size);
    if (box.kind == "wall_opening") return WallOpening(box.size, box.opening);
    if (box.kind == "platform") return Platform(box);
    if (box.kind == "landmark") return Landmark(box.size);
    return {Solid(Vec3::zero, box.size)};
}

}  // namespace hf
