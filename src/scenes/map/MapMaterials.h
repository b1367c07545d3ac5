#pragma once
// The surface materials a map layout names ("material" on a box or the floor): each is a base
// colour, a procedural texture, how many world units one repeat of the texture covers, and
// its gloss. A "color" given with a material replaces the material's own colour.
#include <string>

#include "platform/core/Color.h"
#include "platform/render/ProceduralTexture.h"

namespace hf {

struct MapMaterial {
    const char* name;
    Color color;
    ProceduralTexture texture;
    float tile;        // world units per texture repeat
    float smoothness;
    float contrast;    // how strongly the texture marks the colour
};

class MapMaterials {
public:
    // Null for an unknown name.
    static const MapMaterial* Find(const std::string& name);
    // "concrete, metal, ..." for messages.
    static std::string Names();
    // World units per texture repeat of a box or floor given only a texture (no material).
    static constexpr float kLegacyTile = 2.0f;
};

}  // namespace hf
