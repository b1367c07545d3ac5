/*
 * Keeps the layer matrix symmetric by writing each pair into both rows, so lookups agree in either
 * order, and treats out-of-range layers as colliding with nothing.
 */
#include "platform/physics/PhysicsSettings.h"

namespace hf {
namespace {
bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }
}  // namespace

PhysicsSettings::PhysicsSettings() { matrix_.fill(LayerMask::Everything); }

bool PhysicsSettings::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return LayerMask::Contains(matrix_[static_cast<size_t>(a)], b);
}

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    ++matrixRevision_;
    auto& rowA = matrix_[static_cast<size_t>(a)];
    auto& rowB = matrix_[static_cast<size_t>(b)];
    // For layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
    if (ignore) {
        rowA &= ~LayerMask::Bit(b);
        rowB &= ~LayerMask::Bit(a);
    } else {
        rowA |= LayerMask::Bit(b);
        rowB |= LayerMask::Bit(a);
    }
}

LayerMaskBits PhysicsSettings::CollisionMask(int layer) const {
    return InRange(layer) ? matrix_[static_cast<size_t>(layer)] : LayerMask::Nothing;
}

}  // namespace hf
