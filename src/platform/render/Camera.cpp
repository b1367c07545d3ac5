/*
 * Finds a scene's cameras and converts between world, camera and pixel coordinates. Enabled
 * cameras sit on a live list of their scene, which is copied and sorted for drawing and searched
 * for the main camera. Both conversions use the same view and projection, built anew on each call,
 * so a ray and a projected point agree only when given the same screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"

namespace hf {
namespace {

// At least one pixel each way, so a minimised window causes no division by zero.
Vector2 ScreenSize() { return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))}; }

float Aspect(const Vector2& size) { return std::max(1.0f, size.x) / std::max(1.0f, size.y); }

}  // namespace

void Camera::OnEnable() { LiveComponents<Camera>::Of(scene()).Add(*this); }

void Camera::OnDisable() { LiveComponents<Camera>::Of(scene()).Remove(*this); }

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->activeScene() : nullptr;
    return scene ? main(*scene) : nullptr;
}

Camera* Camera::main(Scene& scene) {
    const std::vector<Camera*> cameras = AllInDrawOrder(scene);
    // The search runs in draw order, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : cameras) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllInDrawOrder(Scene& scene) {
    std::vector<Camera*> cameras;
    // Sorting a copy leaves the live list in its own order, which the stable sort uses to break
    // ties.
    if (const auto* live = LiveComponents<Camera>::Find(scene)) cameras = live->items();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad;
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    // Keeps far beyond near, since equal planes would divide by zero: near 10 and far 5 give a far
    // plane of 10.01.
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    // Left-handed: camera space +Z goes into the screen, which is where OpenGL's depth grows.
    return glm::perspectiveLH_NO(fov, std::max(1e-4f, aspect), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Vector4 viewPos = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix(Aspect(screenSize)) * viewPos;
    // Avoids dividing by zero for a point level with the camera. Behind it w is negative and x and
    // y come out mirrored, so check z before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to pixels: 0.5 on a screen 800 wide gives 0.75 * 800 = 600.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, viewPos.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return WorldToScreenPoint(world, ScreenSize()); }

CameraRay Camera::ScreenPointToRay(const Vector2& screen, const Vector2& screenSize) const {
    const Matrix4x4 inv = glm::inverse(viewProjectionMatrix(Aspect(screenSize)));
    const Vector2 ndc(screen.x / std::max(1.0f, screenSize.x) * 2.0f - 1.0f, screen.y / std::max(1.0f, screenSize.y) * 2.0f - 1.0f);
    // The same pixel is taken back to world space at both ends of OpenGL's depth range, -1 and 1.
    // The points are usable only after the division by w.
    Vector4 nearPoint = inv * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inv * Vector4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vector3(nearPoint), Vec3::Normalized(Vector3(farPoint - nearPoint))};
}

CameraRay Camera::ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(screen, ScreenSize()); }

}  // namespace hf
