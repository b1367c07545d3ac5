#pragma once
// Engine-wide physics options: gravity, the layer collision matrix and query defaults.
// The running PhysicsService owns one; Physics::settings() reaches it.
#include <array>
#include <cstdint>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace hf {

class PhysicsSettings {
public:
    PhysicsSettings();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Whether queries with QueryTriggerInteraction::UseGlobal report trigger colliders.
    bool queriesHitTriggers = true;
    // A fast mover that moved farther than this since the previous step was teleported
    // (a pooled bullet sent back to its muzzle): that step does not sweep its path.
    float fastMoverTeleportDistance = 8.0f;
    int solverIterations = 10;

    // Whether colliders on layers a and b touch (dynamics, triggers, character controllers).
    // Out-of-range layers never collide.
    bool Collides(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Layers that layer `layer` collides with.
    LayerMaskBits CollisionMask(int layer) const;
    // Grows with every change of the matrix, so worlds can re-pair their bodies.
    uint64_t matrixRevision() const { return matrixRevision_; }

private:
    std::array<LayerMaskBits, LayerMask::kLayerCount> matrix_{};
    uint64_t matrixRevision_ = 0;
};

}  // namespace hf
