#pragma once
// Screen-space ambient occlusion settings of a post-processing profile: creases where
// geometry meets (a box on the floor, a wall's foot, a doorway) are darkened, worked out
// from the depth buffer at a reduced resolution.
#include "platform/render/PostEffectSettings.h"

namespace hf {

class AmbientOcclusion : public PostEffectSettings {
public:
    float intensity = 0.6f;       // share of the light a fully closed crease loses: 0 none, 1 all (black)
    float radius = 0.85f;         // world units around a pixel that can shade it
    float fadeDistance = 45.0f;   // units from the camera where the effect has faded out (fog hides it)
    int downsample = 2;           // the occlusion is worked out at 1/downsample of the picture's size
};

}  // namespace hf
