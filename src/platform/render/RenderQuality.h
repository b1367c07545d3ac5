#pragma once
// What each quality level (QualitySettings, 0..2: "Low", "Medium", "High") costs the renderer.
// The renderer reads the level every frame and rebuilds its targets when it changes.
//
// Tuned for the weakest target, a software rasteriser on two cores, where every shaded pixel
// counts: Low draws a quarter of the pixels (half the size each way, each shown as a 2 x 2 block:
// an exact doubling needs no blending and stays sharp) and no shadows; Medium draws every pixel
// once with light worked out per vertex and one filtered shadow lookup, from a shadow map drawn
// every other frame while the view holds still enough; High lights per pixel
// (gloss), softens shadows from a finer map and smooths edges with multisampling. Both lower
// levels read the sky from a picture baked once and take the nearest texel of the surface
// textures; High works the sky out per pixel and blends texels and mipmap levels.
namespace hf {

struct RenderQuality {
    int shadowMapSize = 0;     // pixels a side; 0: no shadow map
    int shadowFilterRadius = 0;  // shadow taps each way around a texel: 1 is a 3 x 3 filter
    int msaaSamples = 1;       // 1: no multisampling
    float renderScale = 1.0f;  // the 3D scene is drawn at this fraction of the window's pixels
    bool perPixelLighting = false;  // light, gloss and fog per pixel rather than per vertex
    bool trilinearTextures = false;  // textures blend between mipmap levels
    bool smoothTextures = false;     // surface textures blend neighbouring texels (else nearest)
    float shadowReach = 1.0f;  // times the scene's shadow distance (RenderSettings)
    int shadowShowings = 1;    // frames one shadow map may be shown in (see ShadowRefresh)
    int anisotropy = 1;        // texture samples along a grazing view (1: plain mipmapping)
    bool bakedSky = true;      // the sky from a picture baked once per look (else per pixel)
    bool smoothUpscale = true;  // a scene drawn smaller blends pixels as it fills the window

    bool shadows() const { return shadowMapSize > 0; }

    // Levels out of range are clamped.
    static RenderQuality ForLevel(int level);
};

}  // namespace hf
