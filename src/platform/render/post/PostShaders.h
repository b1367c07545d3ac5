#pragma once
// GLSL 3.30 sources of the post passes. Every one is a full-screen triangle (kFullScreenVertex)
// and a fragment program. On a software rasteriser every texture read of a pixel costs about
// as much as its arithmetic, so the programs read as few texels as they can.
#include <string>

namespace hf::PostShaders {

extern const char* const kFullScreenVertex;
// Ambient occlusion at a reduced size, from the depth buffer: 1 open, 0 fully closed.
std::string AmbientOcclusionFragment(int samples);
// A 4 x 4 box blur of the occlusion in four filtered reads.
extern const char* const kOcclusionBlurFragment;
// The blurred occlusion scaled up to the picture, for a multiplying blend.
extern const char* const kOcclusionApplyFragment;
// Each pixel averaged along its motion since last frame, reprojected from its depth, at half
// size: (smeared colour, how much of it to show).
std::string MotionBlurFragment(int samples);
// A half-size picture scaled up, for a blend over the full-size one.
extern const char* const kUpscaleFragment;

}  // namespace hf::PostShaders
