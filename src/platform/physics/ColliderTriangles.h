#pragma once
// Triangles of a collider's surface in world space (navigation mesh input). Front faces point
// outward (counter-clockwise seen from outside); mesh colliders keep their own winding.
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace hf {

void AppendShapeTriangles(const ColliderShape& shape, const Matrix4x4& localToWorld, std::vector<Vector3>& vertices,
                          std::vector<int>& indices);

}  // namespace hf
