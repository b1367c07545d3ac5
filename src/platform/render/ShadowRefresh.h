#pragma once
// Whether the shadow map drawn for the last frame can be shown again in this one. Drawing the
// map makes a software rasteriser finish it before the scene that reads it can start, which
// cost a fifth of a frame at 1280 x 720; shown for two frames at 60 a second, moving shadows
// trail their casters by one frame. The map is drawn anew when the view moved or turned far
// enough to take part of the picture out of the old map's box, when the light, the camera or
// its lens changed, and whenever it has been shown as often as the quality level allows.
#include "platform/core/Math.h"

namespace hf {

class Camera;

class ShadowRefresh {
public:
    // What the map was fitted to.
    struct View {
        const Camera* camera = nullptr;
        Vector3 position{0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};  // unit
        Vector3 light{0.0f, -1.0f, 0.0f};   // unit, the way the light travels
        float fieldOfView = 0.0f;
        float aspect = 0.0f;
        float reach = 0.0f;  // shadow distance
        int mapSize = 0;
    };
    // Furthest the camera may move (units) or turn (cosine of the angle) between the frames a
    // map is shown in: well inside the slack of the map's box, which bounds a sphere around the
    // view, so no shadow in sight goes missing; a faster turn or a respawn draws a new map.
    static constexpr float kMostMove = 0.35f;
    static constexpr float kLeastTurnCosine = 0.9962f;  // 5 degrees

    // True when the last map may stand for `now`; `showings` is how many frames a map may be
    // shown in all (1: drawn every frame).
    bool CanReuse(const View& now, int showings) const;
    // A map was drawn for `view` with `lightViewProjection` from `casters` casters.
    void Drawn(const View& view, const Matrix4x4& lightViewProjection, int casters);
    // The last map is shown once more.
    void Reused() { ++shown_; }
    // The map no longer holds a picture of this scene (scene unloaded, map rebuilt).
    void Forget() { valid_ = false; }

    const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
    int casters() const { return casters_; }

private:
    bool valid_ = false;
    View drawn_;
    Matrix4x4 lightViewProjection_{1.0f};
    int casters_ = 0;
    int shown_ = 0;
};

}  // namespace hf
