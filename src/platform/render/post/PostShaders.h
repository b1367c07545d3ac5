#pragma once
// GLSL 3.30 sources of the post passes. Every one is a full-screen triangle (kFullScreenVertex)
// and a fragment program reading the scene's colour and depth by texel.
#include <string>

namespace hf::PostShaders {

extern const char* const kFullScreenVertex;
// Ambient occlusion, at a reduced size: writes (occlusion 0..1, view depth) per pixel.
std::string AmbientOcclusionFragment(int samples);
// A 4 x 4 blur of the occlusion that does not cross depth edges (same output layout).
extern const char* const kOcclusionBlurFragment;
// The picture darkened by the blurred occlusion, brought up to full size along depth edges.
extern const char* const kOcclusionCompositeFragment;
// Each pixel smeared along its motion since last frame, reprojected from its depth.
std::string MotionBlurFragment(int samples);

}  // namespace hf::PostShaders
