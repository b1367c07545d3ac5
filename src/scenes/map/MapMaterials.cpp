/*
 * Holds the fixed table of surface materials and finds rows by exact name; Names joins the same
 * table into the list that layout errors show, so the two cannot disagree.
 */
#include "scenes/map/MapMaterials.h"

#include <array>

namespace hf {
namespace {

// The size must match the rows: a missing row would leave a null name, which Find would compare
// with a string.
const std::array<MapMaterial, 7> kMaterials{{
    {"concrete", {0.66f, 0.64f, 0.6f, 1.0f}, ProceduralTexture::Concrete, 4.0f, 0.1f, 0.4f},
    {"metal", {0.45f, 0.5f, 0.56f, 1.0f}, ProceduralTexture::Metal, 2.0f, 0.55f, 0.35f},
    {"wood", {0.7f, 0.5f, 0.3f, 1.0f}, ProceduralTexture::Wood, 1.5f, 0.15f, 0.5f},
    {"grass", {0.44f, 0.6f, 0.31f, 1.0f}, ProceduralTexture::Grass, 3.0f, 0.05f, 0.45f},
    {"sand", {0.85f, 0.75f, 0.56f, 1.0f}, ProceduralTexture::Sand, 4.0f, 0.05f, 0.35f},
    {"plaster", {0.85f, 0.81f, 0.74f, 1.0f}, ProceduralTexture::Noise, 4.0f, 0.1f, 0.2f},
    {"paint", {0.8f, 0.8f, 0.8f, 1.0f}, ProceduralTexture::None, 1.0f, 0.3f, 0.0f},
}};

}  // namespace

const MapMaterial* MapMaterials::Find(const std::string& name) {
    for (const MapMaterial& m : kMaterials) {
        if (name == m.name) return &m;
    }
    return nullptr;
}

std::string MapMaterials::Names() {
    std::string out;
    for (const MapMaterial& m : kMaterials) out += (out.empty() ? "" : ", ") + std::string(m.name);
    return out;
}

}  // namespace hf
