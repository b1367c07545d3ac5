/*
 * Works out the colours and world bounds a renderer is drawn with, falling back when parts are
 * absent.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace hf {
namespace {
const Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};
}  // namespace

Color MeshRenderer::effectiveColor() const {
    // The override replaces the material's colour, alpha included, rather than multiplying it.
    if (block_.hasColor()) return block_.color();
    return material ? material->color : kNoMaterialColor;
}

Color MeshRenderer::effectiveEmissive() const {
    if (block_.hasEmissive()) return block_.emissive();
    return material ? material->emissive : Color::black;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), Vector3(0.0f)};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace hf
