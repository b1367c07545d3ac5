#pragma once
// Builds the shared UI frame (UI canvases, world labels: every UiContext painter) and draws
// it over the window's framebuffer. ImGui's OpenGL 3 backend keeps the font atlas texture;
// OverlayBatch draws.
#include "platform/render/gl/OverlayBatch.h"

struct ImGuiContext;

namespace hf {

class Scene;

class OverlayDrawer {
public:
    OverlayDrawer() = default;
    ~OverlayDrawer();
    OverlayDrawer(const OverlayDrawer&) = delete;
    OverlayDrawer& operator=(const OverlayDrawer&) = delete;

    // Draws into framebuffer 0 at `width` x `height` pixels.
    void Draw(Scene& scene, int width, int height, float dt);

private:
    bool EnsureBackend();
    ImGuiContext* backendContext_ = nullptr;  // the context the backend was set up on
    OverlayBatch batch_;
};

}  // namespace hf
