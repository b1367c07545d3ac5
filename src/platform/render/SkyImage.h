#pragma once
// The sky as one picture, worked out once per look instead of per pixel per frame: a software
// rasteriser spent more on the sky's gradient, sun and clouds than on the whole map behind it.
// Directions map to the picture by a stereographic projection from straight down, so the zenith
// sits in the middle, the horizon on a ring and a little of the ground beyond it; the mapping has
// no seam and no pole, and the horizon, where players look, gets the most pixels per degree.
#include "platform/core/Math.h"
#include "platform/render/TextureGenerator.h"

namespace hf {

// What the sky looks like: display-space colours, the direction toward the sun, cloud cover 0..1.
struct SkyLook {
    Vector3 zenith{0.0f};
    Vector3 horizon{0.0f};
    Vector3 ground{0.0f};
    Vector3 toSun{0.0f, 1.0f, 0.0f};
    Vector3 sunColor{0.0f};
    float cloudCover = 0.0f;

    bool operator==(const SkyLook&) const = default;
};

class SkyImage {
public:
    // The projected radius at the picture's edge: directions down to a quarter below the
    // horizon fit in; lower ones read the edge (ground colour), hidden under any floor.
    static constexpr float kReach = 1.3f;

    // Picture coordinates (0..1 both ways, u along world x, v along world z) of a direction.
    static Vector2 UvOf(const Vector3& direction);
    // The unit direction a picture coordinate stands for.
    static Vector3 DirectionOf(const Vector2& uv);
    // The sky's colour (display space) seen along a unit direction; `clouds` is the cloud
    // density image (ProceduralTexture::Clouds).
    static Vector3 ColorOf(const Vector3& direction, const SkyLook& look, const TextureImage& clouds);
    // A `size` x `size` RGBA picture of the sky, rows from v = 0 up.
    static TextureImage Bake(const SkyLook& look, int size);
};

}  // namespace hf
