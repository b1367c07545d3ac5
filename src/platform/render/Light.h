#pragma once
// The scene's sun: a directional light shining along its object's forward axis. The renderer
// uses the first enabled Light of the active scene; with none, the scene is lit by the
// ambient light alone.
#include "platform/core/Component.h"
#include "platform/core/Color.h"

namespace hf {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    // Soft filters the shadow edge wider; shadows need a quality level that has a shadow map.
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: shadowed parts get no direct light
    float shadowBias = 0.0015f;    // depth offset against acne, in shadow-map depth units
};

}  // namespace hf
