#pragma once
// The renderer: draws the active scene into the window each frame.
//
// Each frame (the engine's render phase): the quality level picks shadow-map size, multisampling
// and render scale; the directional light draws the shadow casters the main camera could see;
// every enabled camera then draws, lowest depth first, the mesh renderers, sprites and particles
// of active objects on the layers of its culling mask (opaque nearest first, see-through
// farthest first); the main camera's post effects run before the cameras above it; the picture
// is scaled to the window, the shared UI frame (UI canvases, world labels and bars) is drawn on
// top, requested screenshots are written, and the frame is shown. Needs the window's GL context.
#include <memory>

#include "platform/core/Engine.h"

namespace hf {

class Window;
class PostEffectPass;

struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;        // opaque and see-through meshes, all cameras
    int shadowCasters = 0;     // of the shadow map shown
    int shadowMapsDrawn = 0;   // 0 when the last frame's map was shown again
    int spriteDraws = 0;
    int particleQuads = 0;
    long long triangles = 0;  // in the cameras' views (shadow pass excluded)
};

class Renderer final : public EngineService {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;

    void Render(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    // False when the GPU programs could not be built (then nothing but the UI is drawn).
    bool ready() const;
    const RenderStats& lastFrameStats() const;
    // Adds a post effect (motion blur, ambient occlusion...). Its settings type is matched
    // against the active effects of the main camera each frame.
    void AddPostEffect(std::unique_ptr<PostEffectPass> pass);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hf
