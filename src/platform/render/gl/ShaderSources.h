#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace hf::ShaderSources {

// Lit meshes: hemispheric ambient, one directional light with a filtered shadow map, gloss,
// emissive, distance fog. Colour uniforms come in linear space; the result goes out in
// display space.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Unlit quads with a per-vertex colour and a texture: sprites and particles.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// The sky gradient behind everything, from the view direction of each pixel.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace hf::ShaderSources
