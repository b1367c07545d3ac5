#pragma once
// Builds the shared UI frame (UI canvases, world labels: every UiContext painter) and draws
// it over the window's framebuffer with ImGui's OpenGL 3 backend.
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
};

}  // namespace hf
