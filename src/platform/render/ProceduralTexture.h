#pragma once
// The textures the game's procedural art uses. They are generated at start-up (no image files):
// TextureGenerator makes the pixels, the renderer uploads them once.
namespace hf {

enum class ProceduralTexture {
    None,     // plain colour
    Checker,  // two-tone tiles, two by two per repeat (floors, test patterns)
    Grass,    // blotchy noise with streaks (grass cover, lawns)
    Noise,    // fine grain (concrete, walls)
    SoftDot,  // round spot fading to transparent (particles)
    Smoke,    // soft spot broken up by noise (gas clouds, dust)
    Concrete, // cast slabs: mottled grey with form seams and pores
    Metal,    // brushed sheet with a panel seam and rivets
    Wood,     // planks with grain, knots and dark joints (crates, boards)
    Sand,     // fine grain with wind ripples
    Clouds,   // cloud density of the sky's cloud layer, tiling (the sky draws it, see SceneDrawer)
    Count
};

}  // namespace hf
