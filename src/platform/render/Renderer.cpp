/*
 * Draws one scene into the window each frame and keeps the GPU state that carries over between
 * frames. Render applies the quality level, then DrawWorld works out the lighting, refreshing or
 * reusing the shadow map, and draws the cameras either straight into the window or into an
 * off-screen target that is then copied to it. The UI goes on top, screenshots are read back and
 * the buffers are swapped. Quality comes first because it decides target sizes and shadows, and
 * lighting comes before the target is bound because it may draw into the shadow map.
 */
#include "platform/render/Renderer.h"

#include "platform/render/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/render/ShadowRefresh.h"
#include "platform/render/WorldOverlay.h"
#include "platform/render/gl/GlDialect.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/OverlayDrawer.h"
#include "platform/render/gl/PostEffectChain.h"
#include "platform/render/gl/SceneDrawer.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/post/AmbientOcclusionPass.h"
#include "platform/render/post/MotionBlurPass.h"
#include "platform/window/Window.h"

namespace hf {
namespace {

// Display-space colours to the linear space lighting adds up in (gamma 2, as the shaders use).
Vector3 Linear(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }
// Keeps display-space values: 0.5 stays 0.5 here, where Linear gives 0.25. Used for the sky
// gradient and the sun's own colour.
Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Light* FindLight(Scene& scene) {
    for (Light* l : scene.FindObjectsOfType<Light>()) {
        if (l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(Window& w) : window(w) {}

    void ApplyQuality();
    bool EnsureTargets(int width, int height);
    bool DrawsToWindow(Scene& scene, const Camera* main) const;
    FrameLighting Lighting(Scene& scene, const SceneDrawables& drawables, const Camera* main, float aspect);
    // Draws the shadow map for this frame into `l`, or shows the last one again.
    void Shadows(FrameLighting& l, const SceneDrawables& drawables, const Camera& main, float aspect, float reach);
    void DrawWorld(Scene& scene, int width, int height);
    GlRenderTarget* DrawCameras(Scene& scene, const FrameLighting& lighting, const SceneDrawables& drawables,
                                GlRenderTarget* target, int width, int height);
    GlRenderTarget* RunPostEffects(Scene& scene, const Camera& camera, GlRenderTarget* target, const Matrix4x4& previous);
    void Present(GlRenderTarget& target, int width, int height);
    void WriteScreenshots(int width, int height);
    void CheckGlErrors();

    Window& window;
    SceneDrawer drawer;
    ShadowMap shadow;
    GlRenderTarget sceneTarget;
    // Single-sample copy of the scene, created only while `samples` is above 1; post effects and
    // Present read it in place of the multisampled target.
    GlRenderTarget resolved;
    PostEffectChain post;
    OverlayDrawer overlay;
    // Starts as the level's preset, but shadowMapSize drops to 0 when the map could not be made.
    RenderQuality quality;
    ShadowRefresh shadowRefresh;
    // Lies outside the levels 0..2, so the first ApplyQuality does not take its early return.
    int qualityLevel = -1;
    int samples = 1;
    // Stays set once a multisampled target has failed, so later quality changes do not try again.
    bool multisampleRefused = false;
    bool ready = false;
    bool warnedGlError = false;
    long long frame = 0;
    RenderStats stats;
    // The main camera's matrix from the last time it was drawn, updated even when no effect runs,
    // so an effect switched on later compares with a recent view.
    Matrix4x4 previousViewProjection{1.0f};
};

void Renderer::Impl::ApplyQuality() {
    const int level = QualitySettings::GetQualityLevel();
    if (level == qualityLevel) return;
    qualityLevel = level;
    quality = RenderQuality::ForLevel(level);
    // A size of 0 makes quality.shadows() false, so after a failed resize Lighting leaves shadows
    // out and the sun still shines.
    if (!shadow.Resize(quality.shadowMapSize)) quality.shadowMapSize = 0;
    // The map drawn for the old level must not be shown again after the resize.
    shadowRefresh.Forget();
    drawer.SetTextureFiltering(quality.trilinearTextures, quality.smoothTextures, quality.anisotropy);
    samples = multisampleRefused ? 1 : quality.msaaSamples;
}

bool Renderer::Impl::EnsureTargets(int width, int height) {
    // A 1279 x 719 window at scale 0.5 gives 639.5 x 359.5, rounded to 640 x 360. The lower limit
    // of 1 keeps a tiny window from asking for an empty target.
    const int w = std::max(1, static_cast<int>(std::lround(width * quality.renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * quality.renderScale)));
    // Create runs only when the size or sample count has changed. If it fails with multisampling,
    // one more try is made with a single sample; failing that too, the caller skips the scene for
    // this frame.
    if (!sceneTarget.Matches(w, h, samples) && !sceneTarget.Create(w, h, samples)) {
        if (samples == 1) return false;
        Log::Warning("Multisampling is not available; drawing without it");
        multisampleRefused = true;
        samples = 1;
        if (!sceneTarget.Create(w, h, 1)) return false;
    }
    if (samples > 1 && !resolved.Matches(w, h, 1) && !resolved.Create(w, h, 1)) return false;
    return true;
}

FrameLighting Renderer::Impl::Lighting(Scene& scene, const SceneDrawables& drawables, const Camera* main, float aspect) {
    const RenderSettings& rs = RenderSettings::Of(scene);
    FrameLighting l;
    // Squared first, then scaled: the default sky red of 0.62 becomes 0.3844, and times 0.55 about
    // 0.211.
    l.ambientSky = Linear(rs.ambientSkyColor) * rs.ambientIntensity;
    l.ambientEquator = Linear(rs.ambientEquatorColor) * rs.ambientIntensity;
    l.ambientGround = Linear(rs.ambientGroundColor) * rs.ambientIntensity;
    l.fog = rs.fog;
    l.fogColor = Linear(rs.fogColor);
    l.fogRange = Vector2(rs.fogStart, rs.fogEnd);
    l.skyZenith = Rgb(rs.skyZenithColor);
    l.skyHorizon = Rgb(rs.skyHorizonColor);
    l.skyGround = Rgb(rs.skyGroundColor);
    l.perPixel = quality.perPixelLighting;
    l.cloudCover = std::clamp(rs.cloudCover, 0.0f, 1.0f);
    l.bakedSky = quality.bakedSky;
    const Light* light = FindLight(scene);
    if (!light) return l;
    l.lightDirection = Vec3::Normalized(light->transform().forward());
    l.lightColor = Linear(light->color) * std::max(0.0f, light->intensity);
    // Capped at 1, unlike lightColor: an intensity of 3 triples the light on surfaces but leaves
    // this at the light's plain colour.
    l.sunColor = Rgb(light->color) * std::clamp(light->intensity, 0.0f, 1.0f);
    // The shadow view is fitted to the main camera, so without one there are no shadows. Returning
    // here keeps the sunlight set above.
    if (!main || light->shadows == LightShadows::None || !quality.shadows() || !shadow.ready()) return l;
    // Fills lightViewProjection, which the shadow lookups need. With the default distance of 45,
    // High's reach of 1.75 gives 78.75 units.
    Shadows(l, drawables, *main, aspect, rs.shadowDistance * quality.shadowReach);
    l.shadows = true;
    l.shadowTexture = shadow.texture();
    // High has a radius of 2, so Soft gets 2 and Hard 0. Medium leaves the radius at 0, where both
    // come out the same.
    l.shadowRadius = light->shadows == LightShadows::Soft ? quality.shadowFilterRadius : 0;
    l.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    // Casters draw the faces turned away from the light (see SceneDrawer), far from the lit
    // surfaces, so a fifth of the usual bias keeps acne away without lifting shadows off
    // the ground where boxes stand.
    l.shadowBias = light->shadowBias * 0.2f;
    l.shadowTexel = 1.0f / static_cast<float>(shadow.size());
    return l;
}

void Renderer::Impl::Shadows(FrameLighting& l, const SceneDrawables& drawables, const Camera& main, float aspect,
                             float reach) {
    const Transform& t = main.transform();
    // Gathers what the shadow map depends on on the camera and light side; moving objects are not
    // part of it, so a reused map shows them where they were when it was drawn.
    const ShadowRefresh::View view{&main,           t.position(), Vec3::Normalized(t.forward()), l.lightDirection,
                                   main.fieldOfView, aspect,      reach,                         shadow.size()};
    if (shadowRefresh.CanReuse(view, quality.shadowShowings)) {
        shadowRefresh.Reused();
        // Lookups must use the matrix the map was drawn with; a fresh fit for this frame's camera
        // would shift the shadows.
        l.lightViewProjection = shadowRefresh.lightViewProjection();
        stats.shadowCasters = shadowRefresh.casters();
        return;
    }
    l.lightViewProjection = ShadowFrustum::Fit(main, aspect, l.lightDirection, reach, shadow.size());
    // The main camera's mask picks the casters for every camera: an object it leaves out casts no
    // shadow, even if another camera draws it.
    const auto casters = RenderQueue::ShadowCasters(drawables, main.cullingMask, l.lightViewProjection);
    drawer.DrawShadowCasters(casters, l, shadow);
    stats.shadowCasters = static_cast<int>(casters.size());
    stats.shadowMapsDrawn = 1;
    shadowRefresh.Drawn(view, l.lightViewProjection, stats.shadowCasters);
}

GlRenderTarget* Renderer::Impl::RunPostEffects(Scene& scene, const Camera& camera, GlRenderTarget* target,
                                               const Matrix4x4& previous) {
    const float aspect = static_cast<float>(target->width()) / static_cast<float>(target->height());
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix(aspect);
    const auto effects = PostProcessVolume::ActiveEffects(scene, camera);
    // Must agree with the test in DrawsToWindow, which picks the window only when this one would
    // find nothing to run.
    if (effects.empty() || !post.AnyHandled(effects)) return target;
    GlRenderTarget* input = target;
    if (target->samples() > 1) {
        target->BlitTo(resolved);
        input = &resolved;
    }
    return &post.Run(effects, *input, camera, projection, view, previous, Time::deltaTime());
}

// Without multisampling, scaling or post effects the cameras draw straight into the window:
// an extra full-screen copy costs a software rasteriser as much as shading the scene again.
bool Renderer::Impl::DrawsToWindow(Scene& scene, const Camera* main) const {
    // Any one of these needs the off-screen path: samples to resolve, a picture to scale, or a
    // window whose depth buffer is too coarse for the scene.
    if (samples > 1 || quality.renderScale != 1.0f || window.depthBits() < 16) return false;
    // Post effects run for the main camera alone, so without one there is nothing to run.
    if (!main || post.empty()) return true;
    const auto effects = PostProcessVolume::ActiveEffects(scene, *main);
    return effects.empty() || !post.AnyHandled(effects);
}

void Renderer::Impl::DrawWorld(Scene& scene, int width, int height) {
    const SceneDrawables drawables = SceneDrawables::Gather(scene);
    const Camera* main = Camera::main(scene);
    if (DrawsToWindow(scene, main)) {
        const FrameLighting lighting = Lighting(scene, drawables, main, static_cast<float>(width) / static_cast<float>(height));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        DrawCameras(scene, lighting, drawables, nullptr, width, height);
        return;
    }
    if (!EnsureTargets(width, height)) return;
    // Taken from the target, not the window, to match the aspect DrawCameras uses: 640 x 360 gives
    // 1.7778 where a 1279 x 719 window gives 1.7789.
    const float aspect = static_cast<float>(sceneTarget.width()) / static_cast<float>(sceneTarget.height());
    const FrameLighting lighting = Lighting(scene, drawables, main, aspect);
    sceneTarget.Bind();
    GlRenderTarget* target = DrawCameras(scene, lighting, drawables, &sceneTarget, sceneTarget.width(), sceneTarget.height());
    Present(*target, width, height);
}

// Draws every camera, lowest depth first, into `target` (null: the window, already bound) of
// `width` x `height` pixels. The main camera's post effects run before the cameras above it,
// so the held weapon stays sharp. Returns the target holding the picture.
GlRenderTarget* Renderer::Impl::DrawCameras(Scene& scene, const FrameLighting& lighting, const SceneDrawables& drawables,
                                            GlRenderTarget* target, int width, int height) {
    const std::vector<Camera*> cameras = Camera::AllInDrawOrder(scene);
    // With no camera to clear the picture, the last contents would show through.
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const Camera* main = Camera::main(scene);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const Camera* camera : cameras) {
        // Bound again for each camera, since the main camera's effects may have left the picture
        // in another target.
        if (target) target->Bind();
        const RenderQueue queue = RenderQueue::Build(drawables, *camera, aspect);
        drawer.DrawCamera(*camera, queue, lighting, width, height, stats);
        if (camera != main) continue;
        // Saved before the next line overwrites it; the effects need last frame's matrix to
        // measure the camera's motion.
        const Matrix4x4 previous = previousViewProjection;
        previousViewProjection = camera->viewProjectionMatrix(aspect);
        if (target) target = RunPostEffects(scene, *camera, target, previous);
    }
    return target;
}

void Renderer::Impl::Present(GlRenderTarget& target, int width, int height) {
    // OpenGL cannot scale while resolving samples, so they are first resolved at the same size and
    // the plain copy is then stretched to the window.
    if (target.samples() > 1) {
        target.BlitTo(resolved);
        resolved.BlitToScreen(width, height, quality.smoothUpscale);
    } else {
        target.BlitToScreen(width, height, quality.smoothUpscale);
    }
}

// Must run after the UI is drawn, so it is in the picture, and before the swap, after which the
// back buffer's contents are undefined.
void Renderer::Impl::WriteScreenshots(int width, int height) {
    const std::vector<std::string> paths = Screenshot::TakePending();
    if (paths.empty()) return;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rgba(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so rows are flipped: at a height of 720, output row
        // 0 comes from row 719.
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque whatever blending left
    for (const std::string& path : paths) Screenshot::WritePng(path, width, height, rgba);
}

void Renderer::Impl::CheckGlErrors() {
    // In a browser the question waits until the GPU process has run every command so far, so the
    // page could not build its next frame while the last one draws: it asks every 120th frame.
    constexpr int kBrowserCheckEvery = 120;
    if (GlDialect::IsEs() && frame % kBrowserCheckEvery != 0) return;
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || warnedGlError) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(error));
    Log::Warning(std::string("OpenGL reported error ") + code + " while drawing a frame");
    warnedGlError = true;
    // OpenGL may hold several error flags and returns one per call; this empties the rest after
    // the single warning.
    while (glGetError() != GL_NO_ERROR) {
    }
}

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>(window)) {
    impl_->ready = impl_->drawer.Init();
    if (!impl_->ready) Log::Error("The renderer could not build its GPU programs; only the UI is drawn");
    // The engine's own post effects; they cost nothing until a profile switches them on.
    AddPostEffect(std::make_unique<AmbientOcclusionPass>());
    AddPostEffect(std::make_unique<MotionBlurPass>());
    WorldOverlay::Install();
}

Renderer::~Renderer() { WorldOverlay::Uninstall(); }

bool Renderer::ready() const { return impl_->ready; }
const RenderStats& Renderer::lastFrameStats() const { return impl_->stats; }
void Renderer::AddPostEffect(std::unique_ptr<PostEffectPass> pass) { impl_->post.Add(std::move(pass)); }

void Renderer::OnSceneUnloading(Scene&) {
    impl_->drawer.ReleaseMeshes();
    // The remembered view holds the address of the old scene's main camera, which a camera of the
    // next scene could happen to share.
    impl_->shadowRefresh.Forget();
}

void Renderer::Render(Scene& scene) {
    Impl& r = *impl_;
    ++r.frame;
    // Reset before the size check, so a minimised window reports an empty frame, not the last
    // drawn one.
    r.stats = RenderStats{};
    r.drawer.BeginFrame(r.frame);
    const int width = r.window.pixelWidth();
    const int height = r.window.pixelHeight();
    if (width <= 0 || height <= 0) return;  // minimised: nothing to show
    r.ApplyQuality();
    if (r.ready) {
        r.DrawWorld(scene, width, height);
        // A software rasteriser starts on the scene now, while the UI frame is laid out.
        glFlush();
    } else {
        // Without GPU programs the window is still cleared, so the UI below is drawn over black.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    r.overlay.Draw(scene, width, height, Time::unscaledDeltaTime());
    // Asked for before WriteScreenshots, so the key press saves this very frame.
    if (Input::GetKeyDown(KeyCode::F12)) Screenshot::Capture(Screenshot::NextDefaultPath());
    r.WriteScreenshots(width, height);
    r.CheckGlErrors();
    r.window.Swap();
    r.drawer.EndFrame();
}

}  // namespace hf
