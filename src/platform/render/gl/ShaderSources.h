#pragma once
// GLSL 3.30 sources of the renderer's programs.
#include <string>

namespace hf::ShaderSources {

// What a lit program is built with; each quality level draws with one.
struct LitVariant {
    bool perPixel = false;  // light, gloss and fog worked out per pixel rather than per vertex
    int shadowTaps = 0;     // shadow-map lookups per pixel: 0 (no shadows), 1, 4 or 9
    bool textured = true;   // false: plain-coloured materials, which skip the texture lookup
    bool operator==(const LitVariant&) const = default;
};

// Lit meshes: hemispheric ambient, one directional light with a filtered shadow map, gloss
// (per-pixel variants), emissive, distance fog, vertex colours. Colour uniforms come in linear
// space (gamma 2); the result goes out in display space.
std::string LitVertex(const LitVariant& variant);
std::string LitFragment(const LitVariant& variant);
// Depth only, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Unlit quads with a per-vertex colour and a texture: sprites and particles.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// The sky gradient behind everything, from the view direction of each pixel.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The same sky read from its baked picture (SkyImage), with kSkyVertex.
extern const char* const kBakedSkyFragment;

}  // namespace hf::ShaderSources
