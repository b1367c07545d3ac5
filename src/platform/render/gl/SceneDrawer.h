#pragma once
// Draws the shadow casters into the shadow map, and one camera's render queue into the bound
// target: clear (or sky), opaque meshes, then see-through meshes, sprites and particles.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyImage.h"
#include "platform/render/ShadowBatch.h"
#include "platform/render/gl/BillboardBatch.h"
#include "platform/render/gl/FrameLighting.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/ShaderSources.h"

namespace hf {

class Camera;
class Material;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class RenderQueue;
class ShadowMap;
struct TransparentDraw;

class SceneDrawer {
public:
    SceneDrawer() = default;
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Builds the programs; false when one does not compile (logged).
    bool Init();
    void BeginFrame(long long frame) { frame_ = frame; }
    void EndFrame() { meshes_.Trim(frame_); }
    void ReleaseMeshes() { meshes_.Clear(); }
    void SetTextureFiltering(bool trilinear, bool smooth, int anisotropy) {
        textures_.SetFiltering(trilinear, smooth, anisotropy);
    }

    void DrawShadowCasters(const std::vector<const MeshRenderer*>& casters, const FrameLighting& lighting, ShadowMap& map);
    // Draws into the bound target of `width` x `height` pixels.
    void DrawCamera(const Camera& camera, const RenderQueue& queue, const FrameLighting& lighting, int width, int height,
                    RenderStats& stats);

private:
    struct View {
        Matrix4x4 viewProjection;
        Vector3 position;
        Vector3 right;
        Vector3 up;
        Vector3 forward;
    };
    // What the last mesh draw with one lit program left set, so the next one changes only what
    // differs (uniforms belong to their program).
    struct DrawState {
        const Material* material = nullptr;  // its texture, gloss and face settings are set
        float shadowStrength = -1.0f;
        bool prepared = false;  // the camera's and light's uniforms are set
    };
    // Face culling and winding, shared by every program.
    struct FaceState {
        int cull = -1;       // 0 both faces, 1 back faces culled
        int frontFace = -1;  // GL_CW or GL_CCW
    };
    // Lit programs with and without the texture lookup and the shadow lookup, the costliest
    // parts of a software rasteriser's pixel: most figures, guns and props have no texture,
    // and grass and unlit things take no shadows. A slot's index holds those two bits.
    enum LitSlot { kPlain = 0, kTextured = 1, kShadowed = 2, kLitSlots = 4 };
    // Draws the batch with the bound depth program (model = identity), then empties it.
    void DrawShadowBatch(ShadowBatch& batch);
    void Clear(const Camera& camera, const FrameLighting& lighting);
    void DrawSky(const View& view, const FrameLighting& lighting);
    // Makes the sky's program current with its picture or its uniforms set.
    GlShader& UseSky(const FrameLighting& lighting);
    // The baked sky's texture, baked again when the look changes.
    GLuint BakedSky(const SkyLook& look);
    // The lit program for this frame's lighting (built on first use; the plainest on failure).
    GlShader& LitProgram(const FrameLighting& lighting, bool textured, bool shadowed);
    void PrepareLit(const View& view, const FrameLighting& lighting);
    // Makes the slot's program current, setting the camera's and light's uniforms on first use.
    GlShader& UseLit(int slot);
    void SetFrameUniforms(GlShader& lit);
    void SetSurface(const MeshRenderer& renderer, const Material& material, const FrameLighting& lighting);
    void SetFaces(bool doubleSided, bool mirrored);
    void DrawMesh(const MeshRenderer& renderer, const FrameLighting& lighting, RenderStats& stats);
    void DrawTransparent(const std::vector<TransparentDraw>& items, const View& view, const FrameLighting& lighting,
                         RenderStats& stats);
    void AddSprite(const SpriteRenderer& sprite, const View& view);
    void DrawParticles(const ParticleSystem& system, const View& view, RenderStats& stats);

    std::vector<std::pair<ShaderSources::LitVariant, std::unique_ptr<GlShader>>> litPrograms_;
    GlShader* lit_[kLitSlots] = {};
    DrawState state_[kLitSlots];
    FaceState faces_;
    int currentLit_ = -1;
    const View* view_ = nullptr;               // of the camera being drawn
    const FrameLighting* lighting_ = nullptr;
    GlShader depth_;
    GlShader billboard_;
    GlShader sky_;
    GlShader bakedSky_;
    GLuint bakedSkyTexture_ = 0;
    SkyLook bakedLook_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    BillboardBatch batch_;
    GLuint emptyVao_ = 0;
    ShadowBatch oneSided_;  // casters drawn from their faces turned away from the light
    ShadowBatch twoSided_;  // double-sided casters, both faces
    GLuint batchVao_ = 0;
    GLuint batchVbo_ = 0;
    GLuint batchIbo_ = 0;
    long long frame_ = 0;
};

}  // namespace hf
