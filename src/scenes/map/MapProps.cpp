/*
 * Splits a map box into the pieces it is built from. MapProps::Pieces picks a builder by the box's
 * kind, and the builder returns solid and decorative pieces placed relative to the box's centre,
 * so the box itself spans minus half to plus half of its height. Except for a wall opening, the
 * list starts with a solid piece that fills the whole box, whatever is drawn around it. Known,
 * Names and DefaultMaterial answer from one table, kKinds.
 */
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

// The size must equal the rows, because a missing row would have a null name that Known and
// DefaultMaterial compare. A new kind needs a row here, or the layout reader refuses it, and a
// branch in Pieces, or it is built as a plain block.
const std::array<Kind, 16> kKinds{{{"block", ""},
                                   {"crate", "wood"},
                                   {"barrel", "metal"},
                                   {"low_wall", "concrete"},
                                   {"wall_opening", "concrete"},
                                   {"ramp", "concrete"},
                                   {"platform", "metal"},
                                   {"landmark", "concrete"},
                                   {"obelisk", "concrete"},
                                   {"clock_tower", "plaster"},
                                   {"signal_tower", "metal"},
                                   {"container", "metal"},
                                   {"shed", "metal"},
                                   {"kiosk", "plaster"},
                                   {"planter", "concrete"},
                                   {"bench", "wood"}}};

const Color kShade{0.6f, 0.6f, 0.6f, 1.0f};

MapPiece Solid(const Vector3& center, const Vector3& size) { return {MapPiece::Shape::Box, center, size}; }

// A box for looks: drawn but not solid, so decoration can stick out without changing what bots and
// shots run into. Unless a tint is given it takes the grey kShade, which sets it off from the
// body.
MapPiece Trim(const Vector3& center, const Vector3& size, const char* material = nullptr, const Color& tint = kShade) {
    MapPiece p{MapPiece::Shape::Box, center, size, false, true, material, tint};
    return p;
}

// The box with dark boards along its twelve edges, a little proud of the faces.
std::vector<MapPiece> Crate(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    // Boards are a tenth of the shortest side thick and centred 0.4 of that inside the edge, so
    // they stand 0.1 of it proud. On a 1.5 m crate t is 0.15 and the boards rise 0.015 above the
    // faces, which keeps the surfaces from flickering in one plane.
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
    // The shorter side is the diameter, so the drum stays round. In a box 1 by 0.6 it is 0.6 wide,
    // while the collider keeps the full 1 by 0.6.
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

// The cap rests on the wall: it is 0.08 thick and centred 0.04 above the top. Being trim, it adds
// nothing to the solid height, which stays s.y.
std::vector<MapPiece> LowWall(const Vector3& s) {
    return {Solid(Vec3::zero, s), Trim({0.0f, s.y * 0.5f + 0.04f, 0.0f}, {s.x + 0.08f, 0.08f, s.z + 0.08f})};
}

// A wall along its longer side with a gap in the middle: the two sides, the lintel over the
// gap and, for a window, the sill under it.
std::vector<MapPiece> WallOpening(const Vector3& s, const Vector3& opening) {
    const bool alongX = s.x >= s.z;
    const float length = alongX ? s.x : s.z;
    // Keeps 0.2 of wall on both sides when the opening is too wide. A wall 4 long with a gap of
    // 1.6 gets sides of 1.2, centred at -1.4 and 1.4.
    const float gap = std::min(opening.x, length - 0.4f);
    const float side = (length - gap) * 0.5f;
    const float bottom = -s.y * 0.5f;
    // The sill stops 0.2 below the wall's top, and the gap is cut at that top. For a wall 3 high
    // and an opening of [1.6, 1.2, 0.9], bottom is -1.5 and top is 0.6, so the lintel is 0.9 high
    // at 1.05 and the sill 0.9 high at -1.05.
    const float sill = std::min(opening.z, s.y - 0.2f);
    const float top = std::min(bottom + sill + opening.y, s.y * 0.5f);
    auto along = [&](float offset, float len, float y, float height) {
        const Vector3 c = alongX ? Vector3(offset, y, 0.0f) : Vector3(0.0f, y, offset);
        const Vector3 z = alongX ? Vector3(len, height, s.z) : Vector3(s.x, height, len);
        return Solid(c, z);
    };
    std::vector<MapPiece> out = {along(-(gap + side) * 0.5f, side, 0.0f, s.y), along((gap + side) * 0.5f, side, 0.0f, s.y)};
    // The limit of 0.01 drops slivers: an opening that reaches the wall's top gets no lintel, and
    // a doorway with a sill of 0 gets no piece across its floor.
    if (top < s.y * 0.5f - 0.01f) out.push_back(along(0.0f, gap, (top + s.y * 0.5f) * 0.5f, s.y * 0.5f - top));
    if (sill > 0.01f) out.push_back(along(0.0f, gap, bottom + sill * 0.5f, sill));
    return out;
}

// A deck whose underside stands on four posts down to the ground.
std::vector<MapPiece> Platform(const MapBox& box) {
    const Vector3 s = box.size;
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    // Height of the underside above y = 0, taken as the ground. A deck 0.4 thick centred at 3 has
    // a drop of 2.8, and its posts, centred 1.6 below the deck's centre, run from 2.8 down to 0.
    // With a drop of 0.05 or less the deck lies on the ground and needs no posts.
    const float drop = box.position.y - s.y * 0.5f;
    if (drop <= 0.05f) return out;
    const float post = 0.25f;
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            // The posts' outer faces lie 0.125 inside the deck's edge. They pass true for the flag
            // that Trim sets to false, so unlike decoration they are solid.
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
    // A low box still gets a mast of 6; above a height of 3 the mast is twice the box, so a box 4
    // high carries one of 8.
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


// Like Trim this is drawn but not solid; it also takes a shape and a glow, and its default tint is
// white instead of kShade.
MapPiece Visual(MapPiece::Shape shape, const Vector3& center, const Vector3& size, const char* material = nullptr,
                const Color& tint = Color{1.0f, 1.0f, 1.0f, 1.0f}, const Color& emissive = Color{0.0f, 0.0f, 0.0f, 1.0f}) {
    return {shape, center, size, false, true, material, tint, emissive};
}

// Shared by Obelisk, ClockTower and SignalTower. Landmark spells out the same numbers itself, so a
// change here does not reach it.
const Color kBeaconTint{1.0f, 0.35f, 0.2f, 1.0f};
const Color kBeaconGlow{0.9f, 0.25f, 0.1f, 1.0f};

// A stepped plinth filling the box, and above it a shaft that narrows in three drums to a
// glowing cap: the pit's marker, seen over its walls from every side.
std::vector<MapPiece> Obelisk(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const float top = s.y * 0.5f;
    out.push_back(Trim({0.0f, top + 0.1f, 0.0f}, {s.x * 0.8f, 0.2f, s.z * 0.8f}));
    // The foot of the next drum; the loop moves it up and narrows w. On a base 4 wide the drums
    // are 1.8, 1.404 and about 1.095 wide, and w is narrowed once more before the cap. The three
    // heights add up to 7.8.
    float y = top + 0.2f;
    float w = std::min(s.x, s.z) * 0.45f;
    for (const float h : {3.0f, 2.6f, 2.2f}) {
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, y + h * 0.5f, 0.0f}, {w, h, w}));
        out.push_back(Trim({0.0f, y + h, 0.0f}, {w * 1.12f, 0.12f, w * 1.12f}, "metal", Color{0.8f, 0.7f, 0.45f, 1.0f}));
        y += h;
        w *= 0.78f;
    }
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, y + 0.35f, 0.0f}, {w * 0.9f, 0.7f, w * 0.9f}, "paint", kBeaconTint,
                         kBeaconGlow));
    return out;
}

// A square tower on the box with a clock face on each side, a cornice and a pointed roof
// in steps, with the beacon at its tip: the plaza's marker.
std::vector<MapPiece> ClockTower(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const float base = s.y * 0.5f;
    const float w = std::min(s.x, s.z) * 0.7f;
    const float shaft = std::max(5.0f, s.y * 2.0f);
    out.push_back(Trim({0.0f, base + 0.1f, 0.0f}, {s.x + 0.1f, 0.2f, s.z + 0.1f}, "concrete", Color{0.85f, 0.85f, 0.85f, 1.0f}));
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, base + shaft * 0.5f, 0.0f}, {w, shaft, w}));
    // The face is 0.7 w high and centred 0.55 w under the shaft's top, which leaves 0.2 w of wall
    // above it.
    const float clock = base + shaft - w * 0.55f;
    const Color face{0.95f, 0.93f, 0.86f, 1.0f};
    const Color hands{0.12f, 0.12f, 0.14f, 1.0f};
    for (const float side : {-1.0f, 1.0f}) {
        // The extra 0.03 is half the dial's thickness, so its back touches the shaft. The hands
        // are centred 0.03 farther out, on the dial's front, and so stand 0.02 clear of it.
        const float d = w * 0.5f + 0.03f;
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, clock, side * d}, {w * 0.7f, w * 0.7f, 0.06f}, "paint", face));
        out.push_back(Visual(MapPiece::Shape::Box, {side * d, clock, 0.0f}, {0.06f, w * 0.7f, w * 0.7f}, "paint", face));
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, clock + w * 0.12f, side * (d + 0.03f)}, {0.07f, w * 0.26f, 0.04f}, "paint", hands));
        out.push_back(Visual(MapPiece::Shape::Box, {w * 0.09f, clock, side * (d + 0.03f)}, {w * 0.2f, 0.07f, 0.04f}, "paint", hands));
        out.push_back(Visual(MapPiece::Shape::Box, {side * (d + 0.03f), clock + w * 0.12f, 0.0f}, {0.04f, w * 0.26f, 0.07f}, "paint", hands));
        out.push_back(Visual(MapPiece::Shape::Box, {side * (d + 0.03f), clock, w * 0.09f}, {0.04f, 0.07f, w * 0.2f}, "paint", hands));
    }
    float y = base + shaft;
    out.push_back(Trim({0.0f, y + 0.1f, 0.0f}, {w * 1.2f, 0.2f, w * 1.2f}, "concrete", Color{0.85f, 0.85f, 0.85f, 1.0f}));
    y += 0.2f;
    const Color roof{0.55f, 0.3f, 0.22f, 1.0f};
    // Four steps, 0.6 high, shrink by 0.7: 1.1, 0.77, 0.539 and 0.377 of w. Afterwards y is the
    // roof's top, where the beacon stands.
    float r = w * 1.1f;
    for (int i = 0; i < 4; ++i) {
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, y + 0.3f, 0.0f}, {r, 0.6f, r}, "wood", roof));
        y += 0.6f;
        r *= 0.7f;
    }
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, y + 0.25f, 0.0f}, {0.4f, 0.5f, 0.4f}, "paint", kBeaconTint, kBeaconGlow));
    return out;
}

// A lattice mast on the box (its footing): four legs braced in bands, a cross arm with lamp
// hoods and a lamp that glows at the top: the railway's marker beside the track.
std::vector<MapPiece> SignalTower(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const float base = s.y * 0.5f;
    const float height = std::max(8.0f, s.y * 3.0f);
    const float half = std::min(s.x, s.z) * 0.35f;
    for (const float x : {-half, half}) {
        for (const float z : {-half, half}) {
            out.push_back(Visual(MapPiece::Shape::Box, {x, base + height * 0.5f, z}, {0.12f, height, 0.12f}));
        }
    }
    // A height of 8 gives bands at 1.5, 3, 4.5, 6 and 7.5 above the footing. The strict comparison
    // keeps a band off the very top, where the slab lies.
    for (float y = base + 1.5f; y < base + height; y += 1.5f) {
        for (const float side : {-half, half}) {
            out.push_back(Trim({0.0f, y, side}, {half * 2.0f, 0.08f, 0.08f}));
            out.push_back(Trim({side, y, 0.0f}, {0.08f, 0.08f, half * 2.0f}));
        }
    }
    const float top = base + height;
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, top + 0.1f, 0.0f}, {half * 2.4f, 0.2f, half * 2.4f}));
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, top - 1.0f, 0.0f}, {4.0f, 0.25f, 0.25f}, "paint", Color{0.2f, 0.2f, 0.22f, 1.0f}));
    // The hoods hang from the arm: their tops, 1.1 under the mast's top, just overlap its
    // underside at 1.125. The lamp is centred near the hood's front and shows 0.035 outside it.
    for (const float x : {-1.6f, 1.6f}) {
        out.push_back(Visual(MapPiece::Shape::Box, {x, top - 1.45f, 0.0f}, {0.5f, 0.7f, 0.45f}, "paint", Color{0.15f, 0.15f, 0.16f, 1.0f}));
        out.push_back(Visual(MapPiece::Shape::Box, {x, top - 1.45f, 0.24f}, {0.3f, 0.3f, 0.04f}, "paint", Color{1.0f, 0.8f, 0.3f, 1.0f},
                             Color{0.7f, 0.5f, 0.1f, 1.0f}));
    }
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, top + 0.5f, 0.0f}, {0.5f, 0.6f, 0.5f}, "paint", kBeaconTint, kBeaconGlow));
    return out;
}

// A shipping container along its longer side: ribs down both long walls, a frame round each
// end, and door bars with their handles on the end that faces +z (or +x).
std::vector<MapPiece> Container(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const bool alongX = s.x >= s.z;
    const float length = alongX ? s.x : s.z;
    const float width = alongX ? s.z : s.x;
    // Places a piece in terms of the long and the short side, so the rest is written once for both
    // orientations; sized does the same for its dimensions.
    auto at = [&](float along, float y, float across) {
        return alongX ? Vector3(along, y, across) : Vector3(across, y, along);
    };
    auto sized = [&](float along, float y, float across) {
        return alongX ? Vector3(along, y, across) : Vector3(across, y, along);
    };
    // Counts the gaps, about 0.6 wide, and the loop skips both ends: a length of 6.3 gives 10 gaps
    // and 9 ribs, 0.63 apart. The minimum of 2 leaves one rib on a very short box.
    const int ribs = std::max(2, static_cast<int>(length / 0.6f));
    for (int i = 1; i < ribs; ++i) {
        const float a = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(ribs);
        // One piece runs right through the container and is 0.06 wider, so it shows as a rib of
        // 0.03 on both long walls.
        out.push_back(Trim(at(a, 0.0f, 0.0f), sized(0.12f, s.y * 0.92f, width + 0.06f), nullptr, Color{0.82f, 0.82f, 0.82f, 1.0f}));
    }
    for (const float end : {-1.0f, 1.0f}) {
        const float a = end * (length * 0.5f - 0.06f);
        for (const float y : {-1.0f, 1.0f}) {
            out.push_back(Trim(at(a, y * (s.y * 0.5f - 0.06f), 0.0f), sized(0.14f, 0.14f, width + 0.04f)));
        }
        for (const float c : {-1.0f, 1.0f}) {
            out.push_back(Trim(at(a, 0.0f, c * (width * 0.5f - 0.06f)), sized(0.14f, s.y + 0.02f, 0.14f)));
        }
    }
    // The bars go on the positive end alone, so a layout turns the doors the other way with a yaw
    // of 180.
    const float door = length * 0.5f + 0.03f;
    for (const float c : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        out.push_back(Trim(at(door, 0.0f, c * width), sized(0.05f, s.y * 0.85f, 0.06f), "metal", Color{0.75f, 0.75f, 0.75f, 1.0f}));
    }
    return out;
}

// A shed or warehouse: the box, a roof slab overhanging every side, a wide dark door and a
// strip of windows on its long sides.
std::vector<MapPiece> Shed(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const Color dark{0.22f, 0.24f, 0.27f, 1.0f};
    out.push_back(Trim({0.0f, s.y * 0.5f + 0.12f, 0.0f}, {s.x + 0.6f, 0.24f, s.z + 0.6f}, "metal", Color{0.5f, 0.42f, 0.36f, 1.0f}));
    const bool alongX = s.x >= s.z;
    const float length = alongX ? s.x : s.z;
    const float width = alongX ? s.z : s.x;
    for (const float side : {-1.0f, 1.0f}) {
        const float d = width * 0.5f + 0.03f;
        const Vector3 door = alongX ? Vector3(0.0f, -s.y * 0.5f + 1.3f, side * d) : Vector3(side * d, -s.y * 0.5f + 1.3f, 0.0f);
        // The door takes 0.3 of the length, up to 3, so it stays within 0.15 of the length from
        // the middle. The windows span 0.26 to 0.44 and do not meet it. These are panels on a
        // closed solid box, so the shed cannot be entered.
        const Vector3 doorSize = alongX ? Vector3(std::min(3.0f, length * 0.3f), 2.6f, 0.06f)
                                        : Vector3(0.06f, 2.6f, std::min(3.0f, length * 0.3f));
        out.push_back(Visual(MapPiece::Shape::Box, door, doorSize, "metal", dark));
        const float windowY = s.y * 0.5f - 0.7f;
        for (const float a : {-0.35f, 0.35f}) {
            const Vector3 w = alongX ? Vector3(a * length, windowY, side * d) : Vector3(side * d, windowY, a * length);
            const Vector3 ws = alongX ? Vector3(length * 0.18f, 0.6f, 0.06f) : Vector3(0.06f, 0.6f, length * 0.18f);
            out.push_back(Visual(MapPiece::Shape::Box, w, ws, "paint", Color{0.35f, 0.45f, 0.52f, 1.0f}));
        }
    }
    return out;
}

// A market booth: the box as its body, a counter hatch on each side under an awning that
// sticks out, and a sign board on the roof.
std::vector<MapPiece> Kiosk(const Vector3& s) {
    std::vector<MapPiece> out = {Solid(Vec3::zero, s)};
    const Color awning{0.92f, 0.62f, 0.2f, 1.0f};
    const Color hatch{0.25f, 0.2f, 0.18f, 1.0f};
    for (const float side : {-1.0f, 1.0f}) {
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, 0.15f, side * (s.z * 0.5f + 0.03f)}, {s.x * 0.7f, s.y * 0.32f, 0.06f},
                             "paint", hatch));
        // The awning starts at the wall and reaches 0.7 out. The two z sides carry one, the x
        // sides just a hatch, so the yaw of the box decides where the awnings face.
        out.push_back(Visual(MapPiece::Shape::Box, {0.0f, s.y * 0.5f - 0.35f, side * (s.z * 0.5f + 0.35f)}, {s.x + 0.2f, 0.08f, 0.7f},
                             "paint", awning));
        out.push_back(Visual(MapPiece::Shape::Box, {side * (s.x * 0.5f + 0.03f), 0.15f, 0.0f}, {0.06f, s.y * 0.32f, s.z * 0.7f},
                             "paint", hatch));
    }
    out.push_back(Trim({0.0f, s.y * 0.5f + 0.06f, 0.0f}, {s.x + 0.2f, 0.12f, s.z + 0.2f}, "wood", Color{0.6f, 0.45f, 0.32f, 1.0f}));
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, s.y * 0.5f + 0.45f, 0.0f}, {s.x * 0.8f, 0.6f, 0.12f}, "paint",
                         Color{0.95f, 0.9f, 0.75f, 1.0f}));
    return out;
}

// A square planter: the box with a rim, dark soil and a round bush with a smaller one on top.
std::vector<MapPiece> Planter(const Vector3& s) {
    const Color leaves{0.36f, 0.58f, 0.27f, 1.0f};
    // The bush is sized by the shorter side so that it stays over the box. The lower sphere
    // reaches 0.85 w above the box and the upper one starts at 0.7 w, so they grow into one
    // another.
    const float w = std::min(s.x, s.z);
    const float top = s.y * 0.5f;
    return {Solid(Vec3::zero, s),
            Trim({0.0f, top + 0.04f, 0.0f}, {s.x + 0.1f, 0.08f, s.z + 0.1f}, nullptr, Color{0.85f, 0.85f, 0.85f, 1.0f}),
            Visual(MapPiece::Shape::Box, {0.0f, top + 0.02f, 0.0f}, {s.x - 0.2f, 0.06f, s.z - 0.2f}, "sand", Color{0.35f, 0.26f, 0.18f, 1.0f}),
            Visual(MapPiece::Shape::Sphere, {0.0f, top + w * 0.45f, 0.0f}, {w * 0.95f, w * 0.8f, w * 0.95f}, "grass", leaves),
            Visual(MapPiece::Shape::Sphere, {w * 0.1f, top + w * 0.95f, -w * 0.05f}, {w * 0.55f, w * 0.5f, w * 0.55f}, "grass", leaves)};
}

// A park bench along the box's longer side: the seat slats over two dark legs and a back
// rest on the -z (or -x) side; the whole box is its collider.
std::vector<MapPiece> Bench(const Vector3& s) {
    MapPiece hull = Solid(Vec3::zero, s);
    // The solid box is hidden because it would cover the slats, legs and back rest, which lie
    // inside it.
    hull.drawn = false;
    const bool alongX = s.x >= s.z;
    const float length = alongX ? s.x : s.z;
    const float depth = alongX ? s.z : s.x;
    auto v = [&](float along, float y, float across) { return alongX ? Vector3(along, y, across) : Vector3(across, y, along); };
    const Color iron{0.2f, 0.21f, 0.23f, 1.0f};
    std::vector<MapPiece> out = {hull};
    // The seat lies at 60% of the height. For a bench 1 high that is y = 0.1, and the legs are 0.6
    // high centred at -0.2, from the box's bottom up to the seat.
    const float seat = -s.y * 0.5f + s.y * 0.6f;
    out.push_back(Visual(MapPiece::Shape::Box, {0.0f, seat, 0.0f}, v(length, 0.08f, depth * 0.7f)));
    out.push_back(Visual(MapPiece::Shape::Box, v(0.0f, s.y * 0.3f, -depth * 0.42f), v(length, s.y * 0.35f, 0.07f)));
    for (const float a : {-0.4f, 0.4f}) {
        out.push_back(Visual(MapPiece::Shape::Box, v(a * length, (seat - s.y * 0.5f) * 0.5f, 0.0f), v(0.08f, seat + s.y * 0.5f, depth * 0.75f),
                             "metal", iron));
    }
    return out;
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

// An unknown kind gives an empty text, not null, so the result can be used as a string without a
// test.
const char* MapProps::DefaultMaterial(const std::string& kind) {
    for (const Kind& k : kKinds) {
        if (kind == k.name) return k.material;
    }
    return "";
}

// Block and ramp have no branch and end in the plain box, as an unknown name would. The box's yaw
// and pitch are not applied here, so a ramp's piece comes back level.
std::vector<MapPiece> MapProps::Pieces(const MapBox& box) {
    if (box.kind == "crate") return Crate(box.size);
    if (box.kind == "barrel") return Barrel(box.size);
    if (box.kind == "low_wall") return LowWall(box.size);
    if (box.kind == "wall_opening") return WallOpening(box.size, box.opening);
    if (box.kind == "platform") return Platform(box);
    if (box.kind == "landmark") return Landmark(box.size);
    if (box.kind == "obelisk") return Obelisk(box.size);
    if (box.kind == "clock_tower") return ClockTower(box.size);
    if (box.kind == "signal_tower") return SignalTower(box.size);
    if (box.kind == "container") return Container(box.size);
    if (box.kind == "shed") return Shed(box.size);
    if (box.kind == "kiosk") return Kiosk(box.size);
    if (box.kind == "planter") return Planter(box.size);
    if (box.kind == "bench") return Bench(box.size);
    return {Solid(Vec3::zero, box.size)};
}

}  // namespace hf
