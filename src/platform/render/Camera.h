#pragma once
// A view into the scene. Every enabled camera on an active object draws each frame, lowest
// `depth` first, only the objects whose layer is in its `cullingMask`. A camera with a higher
// depth that clears only depth draws over the ones before it: that is how the held weapon,
// on its own layer and with its own field of view, is drawn over the world without poking
// into walls.
//
// Looking down its object's +Z with +Y up, a camera shows +X on the right of the screen.
// Screen points are in pixels with the origin at the bottom-left corner, y up (like Input).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Color.h"

namespace hf {

class Scene;

enum class CameraClearFlags {
    Skybox,      // colour and depth cleared; the scene's sky gradient drawn behind everything
    SolidColor,  // colour cleared to backgroundColor, depth cleared
    Depth,       // only depth cleared: draws over the cameras before it
    Nothing,     // nothing cleared
};

struct CameraRay {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    // On its scene's list: the main camera is looked up many times a frame.
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.0f;  // vertical, degrees, clamped to (1, 179) when used
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    LayerMaskBits cullingMask = LayerMask::Everything;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The camera tagged "MainCamera" (enabled, on an active object) of the active scene; with
    // none tagged, the enabled camera with the lowest depth; null when there is no camera.
    static Camera* main();
    static Camera* main(Scene& scene);
    // Enabled cameras on active objects, lowest depth first (ties keep creation order).
    static std::vector<Camera*> AllInDrawOrder(Scene& scene);

    bool Sees(int layer) const { return LayerMask::Contains(cullingMask, layer); }

    // Camera space: +X right, +Y up, +Z forward; scale of the object is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    // Clip space as OpenGL takes it; `aspect` is width / height.
    Matrix4x4 projectionMatrix(float aspect) const;
    Matrix4x4 viewProjectionMatrix(float aspect) const { return projectionMatrix(aspect) * worldToCameraMatrix(); }

    // Pixels (y up) and, in z, the distance in front of the camera along its forward axis
    // (negative behind it). `screenSize` defaults to Screen's size.
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the camera through a pixel, starting on the near plane.
    CameraRay ScreenPointToRay(const Vector2& screen, const Vector2& screenSize) const;
    CameraRay ScreenPointToRay(const Vector2& screen) const;
};

}  // namespace hf
