/*
 * Turns a collider's description into a Bullet shape with the object's scale already multiplied
 * in, so the shape itself needs no scaling. BuildShape picks a builder by kind, then adds the
 * centre offset and upright flag that boxes, spheres and capsules share. Each builder returns a
 * BuiltShape that owns the shape together with whatever the shape points into: box pieces, or the
 * vertex and index arrays of a mesh. Sizes go through absolute values and a lower limit, so
 * negative or zero scale still gives a solid primitive.
 */
#include "platform/physics/bullet/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hf::bt {
namespace {

// Lower limit for box half extents and for sphere and capsule radii, so a collider flattened to
// zero still has some volume.
constexpr float kMinExtent = 1e-3f;
constexpr float kBoxMargin = 0.01f;
// Boxes longer than twice this along an axis are built from pieces.
constexpr float kMaxPieceHalf = 8.0f;
// Pieces along one axis at most: a huge box gets longer pieces rather than millions of them.
constexpr float kMaxPiecesPerAxis = 16.0f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The margin is a fifth of the thinnest half extent, up to kBoxMargin: a half extent of 0.02 gives
// 0.004, while 0.05 or more gives the full 0.01.
std::unique_ptr<btBoxShape> MakeBox(const Vector3& half) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin sits inside the box; keep it small against thin walls so corners stay sharp.
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

BuiltShape BuildBox(const ColliderShape& s, const Vector3& scale) {
    BuiltShape out;
    const Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(kMinExtent));
    out.boxHalf = half;
    out.minHalfExtent = std::min({half.x, half.y, half.z});
    // Counted in floats and capped before the conversion, so no size can overflow the count.
    const glm::ivec3 pieces = glm::ivec3(glm::clamp(glm::ceil(half / kMaxPieceHalf), Vector3(1.0f), Vector3(kMaxPiecesPerAxis)));
    if (pieces == glm::ivec3(1)) {
        out.shape = MakeBox(half);
        out.convex = true;
        return out;
    }
    // Sweeps against one very long box lose their way (the convex cast works with support
    // points far from the contact); a wall of shorter pieces stays exact.
    const Vector3 pieceHalf = half / Vector3(pieces);
    // At most 16 pieces per axis, so 4096 in all. `convex` stays false here, since a compound
    // cannot serve as a sweep's shape.
    auto compound = std::make_unique<btCompoundShape>(true, pieces.x * pieces.y * pieces.z);
    for (int x = 0; x < pieces.x; ++x) {
        for (int y = 0; y < pieces.y; ++y) {
            for (int z = 0; z < pieces.z; ++z) {
                // Piece centres lie at odd multiples of the piece's half size from the low corner.
                // A half extent of 20 gives ceil(20 / 8) = 3 pieces of half size 6.67, centred at
                // -13.33, 0 and 13.33.
                const Vector3 centre = -half + pieceHalf * (2.0f * Vector3(x, y, z) + 1.0f);
                out.parts.push_back(MakeBox(pieceHalf));
                // The compound keeps only a raw pointer to its child, so `parts` must live as long
                // as the shape does.
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(centre)), out.parts.back().get());
            }
        }
    }
    out.shape = std::move(compound);
    return out;
}

BuiltShape BuildSphere(const ColliderShape& s, const Vector3& scale) {
    BuiltShape out;
    // A sphere cannot become an ellipsoid, so the largest axis scale sets the radius: radius 0.5
    // under scale (1, 3, 2) gives 1.5.
    const float r = std::max(std::fabs(s.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}),
                             kMinExtent);
    out.shape = std::make_unique<btSphereShape>(r);
    out.sphereRadius = r;
    out.convex = true;
    out.minHalfExtent = r;
    return out;
}

// The radius follows the larger scale of the two axes across the capsule, the height the scale
// along it. An out-of-range direction is clamped to the nearest axis.
BuiltShape BuildCapsule(const ColliderShape& s, const Vector3& scale) {
    BuiltShape out;
    const int axis = std::clamp(s.direction, 0, 2);
    const float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
    const float r = std::max(std::fabs(s.radius) * across, kMinExtent);
    const float h = std::fabs(s.height * scale[axis]);
    // The collider's height includes both caps, but Bullet wants only the distance between the cap
    // centres. Radius 0.5 and height 2 give 1; a height below the diameter gives 0, which leaves a
    // plain sphere.
    const float cylinder = std::max(h - 2.0f * r, 0.0f);
    if (axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 1) {
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    out.convex = true;
    out.minHalfExtent = r;
    return out;
}

BuiltShape BuildMesh(const ColliderShape& s, const Vector3& scale, const std::string& owner) {
    BuiltShape out;
    if (!s.mesh) return out;
    const auto& verts = s.mesh->vertices;
    const auto& idx = s.mesh->indices;
    const int n = static_cast<int>(verts.size());
    int dropped = 0;
    // Leftover indices that do not fill a triangle are ignored. A triangle with an index out of
    // range is dropped whole, because Bullet would read past the vertex array.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    if (dropped > 0) {
        Log::Warning("MeshCollider '" + owner + "': " + std::to_string(dropped) + " triangles index past the vertices");
    }
    if (out.indices.empty()) return out;
    out.vertices.reserve(verts.size() * 3);
    for (const Vector3& v : verts) {
        const Vector3 p = v * scale;
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
    }
    // Bullet reads these arrays in place, so both must be complete before their addresses are
    // taken and must not grow afterwards. Moving the BuiltShape is fine, as a moved vector keeps
    // its buffer.
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)), n,
        out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
    out.isMesh = true;
    return out;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, const Vector3& lossyScale, const std::string& owner) {
    BuiltShape out;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: out = BuildBox(shape, lossyScale); break;
        case ColliderShape::Kind::Sphere: out = BuildSphere(shape, lossyScale); break;
        case ColliderShape::Kind::Capsule: out = BuildCapsule(shape, lossyScale); break;
        // Returns early: a mesh has its scale in the vertices and takes neither the centre offset
        // nor the upright flag.
        case ColliderShape::Kind::Mesh: return BuildMesh(shape, lossyScale, owner);
    }
    out.offset = shape.center * lossyScale;
    out.upright = shape.upright;
    return out;
}

}  // namespace hf::bt
