/*
 * Turns shadow casters and one camera's queue into GL calls, changing as little state between
 * draws as it can. The shadow pass fills the map that lit draws later sample. Each lit mesh then
 * goes through UseLit, SetSurface and SetFaces, which skip whatever their records say is already
 * set. Sky and billboard drawing change GL state without updating those records, so PrepareLit has
 * to run before lit meshes are drawn again. Init must have succeeded first, because the program it
 * stores at the front of litPrograms_ stands in for variants that fail to build.
 */
#include "platform/render/gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SkyRegion.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/render/gl/ShadowMap.h"

namespace hf {
namespace {

// The samplers are pointed at these units once, when a program is built. The shadow map can stay
// bound on its own unit while the albedo texture changes from draw to draw.
constexpr GLint kAlbedoUnit = 0;
constexpr GLint kShadowUnit = 1;

// Colours are picked in display space; lighting adds them up in linear space (gamma 2, which
// the shaders undo with a square root).
Vector3 Linear(const Color& c) {
    // A channel of 0.5 becomes 0.25, and the square root brings it back to 0.5. Without the clamp
    // a negative channel would turn positive when squared.
    const auto sq = [](float v) { return std::max(v, 0.0f) * std::max(v, 0.0f); };
    return {sq(c.r), sq(c.g), sq(c.b)};
}

// Shadow-map lookups per pixel for a filter radius (0: one filtered 2 x 2 lookup).
int ShadowTaps(const FrameLighting& l) {
    // The count selects the program variant: 0 compiles for no shadows, radius 1 gives 4 lookups,
    // and 2 or more gives 9.
    if (!l.shadows) return 0;
    return l.shadowRadius <= 0 ? 1 : (l.shadowRadius == 1 ? 4 : 9);
}

// The unit stays active afterwards, so a later bare glBindTexture lands on it.
void BindTexture(GLint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UseBlend(ParticleBlend blend) {
    glEnable(GL_BLEND);
    if (blend == ParticleBlend::Additive) {
        // Adding gives the same sum in any order, which is why DrawParticles sorts only
        // alpha-blended systems.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5
        // * 0.5 = 0.75. With the colour's factors it would stay at 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

// The names are still 0 for whatever was never created. The GL context must be current here.
SceneDrawer::~SceneDrawer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
    if (batchVbo_) glDeleteBuffers(1, &batchVbo_);
    if (batchIbo_) glDeleteBuffers(1, &batchIbo_);
    if (bakedSkyTexture_) glDeleteTextures(1, &bakedSkyTexture_);
}

bool SceneDrawer::Init() {
    using namespace ShaderSources;
    // The plainest lit program must build; richer ones are built when a quality level asks.
    auto plain = std::make_unique<GlShader>();
    // The chain stops at the first program that fails, and nothing below it is set up then.
    const bool ok = plain->Build("lit", LitVertex({}), LitFragment({})) &&
                    depth_.Build("depth", kDepthVertex, kDepthFragment) &&
                    billboard_.Build("billboard", kBillboardVertex, kBillboardFragment) &&
                    sky_.Build("sky", kSkyVertex, kSkyFragment) && bakedSky_.Build("baked sky", kSkyVertex, kBakedSkyFragment);
    if (!ok) return false;
    plain->Use();
    plain->Set("uTexture", kAlbedoUnit);
    // Must be the first entry: LitProgram takes the front of the list as its fallback.
    litPrograms_.emplace_back(LitVariant{}, std::move(plain));
    // The sky draws without vertex buffers, but a core profile still needs a vertex array bound
    // for a draw call.
    glGenVertexArrays(1, &emptyVao_);
    billboard_.Use();
    billboard_.Set("uTexture", kAlbedoUnit);
    sky_.Use();
    sky_.Set("uClouds", kAlbedoUnit);
    bakedSky_.Use();
    bakedSky_.Set("uSky", kAlbedoUnit);
    // Scaled by this, an offset of kReach becomes 0.5, half the width of a texture.
    bakedSky_.Set("uSkyScale", 0.5f / SkyImage::kReach);
    glUseProgram(0);
    return true;
}

// Small meshes are gathered into two batches and drawn together after the loop; larger ones are
// drawn on the spot. Each caster must have a mesh, while its material may be null and then counts
// as single-sided.
void SceneDrawer::DrawShadowCasters(const std::vector<const MeshRenderer*>& casters, const FrameLighting& lighting,
                                    ShadowMap& map) {
    map.BeginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Only depth is wanted from this pass. The mask is opened again at the end, as it would also
    // block later colour clears.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Closed shapes cast from their faces turned away from the light: half the pixels to fill,
    // and the lit faces cannot shadow themselves. Double-sided materials (open shapes: quads,
    // leaves) cast from both faces. The offset keeps thin shapes from shadowing their backs.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    depth_.Use();
    depth_.Set("uLightViewProjection", lighting.lightViewProjection);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (const MeshRenderer* r : casters) {
        const bool both = r->material && r->material->doubleSided;
        const Matrix4x4& model = r->transform().localToWorldMatrix();
        if (r->mesh->vertexCount() <= ShadowBatch::kMaxMeshVertices) {
            (both ? twoSided_ : oneSided_).Add(*r->mesh, model);
            continue;
        }
        if (both) glDisable(GL_CULL_FACE);
        // A mirroring scale such as (-1, 1, 1) has a negative determinant and reverses the
        // triangles' winding, so the front face is swapped to keep culling the same side.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        const GlMesh& gl = meshes_.Get(*r->mesh, frame_);
        depth_.Set("uModel", model);
        glBindVertexArray(gl.vao);
        glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
        if (both) glEnable(GL_CULL_FACE);
    }
    // The loop may have ended on a mirrored mesh, while the batches are drawn with a single
    // winding.
    glFrontFace(GL_CW);
    // Add was given each mesh's model matrix, so the batched positions need no further transform.
    depth_.Set("uModel", Matrix4x4(1.0f));
    DrawShadowBatch(oneSided_);
    glDisable(GL_CULL_FACE);
    DrawShadowBatch(twoSided_);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    map.EndCasters();
    // A software rasteriser starts on the map now, while the cameras' queues are built; the
    // scene that reads it cannot start before it is done.
    glFlush();
}

// Both batches share one set of buffers, created at the first batch that isn't empty.
void SceneDrawer::DrawShadowBatch(ShadowBatch& batch) {
    if (batch.empty()) return;
    if (!batchVao_) {
        glGenVertexArrays(1, &batchVao_);
        glGenBuffers(1, &batchVbo_);
        glGenBuffers(1, &batchIbo_);
        glBindVertexArray(batchVao_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        // The vertex array remembers this binding, so the index upload below reaches the right
        // buffer as long as batchVao_ is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    }
    glBindVertexArray(batchVao_);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array and has to
    // be made again for each upload.
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // Giving the buffer a whole new store lets the second batch of a frame reuse it without
    // disturbing the draw already issued from the first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.positions().size() * sizeof(Vector3)),
                 batch.positions().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    batch.Clear();
}

void SceneDrawer::Clear(const Camera& camera, const FrameLighting& lighting) {
    // glClear obeys the write masks, so a mask left closed by an earlier pass would keep old depth
    // or colour in the target.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        case CameraClearFlags::Skybox: {
            // The sky fills what the opaque pass leaves above a line just under the horizon
            // (DrawSky); below it, where only a view over a map's edge sees past the floor, the
            // colour the sky has on that line, so the two meet without a seam.
            const Vector3 g = glm::mix(lighting.skyHorizon, lighting.skyGround, SkyRegion::kGroundShare);
            glClearColor(g.x, g.y, g.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        // Keeps the colours already in the target, so this camera draws over them with fresh
        // depth.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); return;
        case CameraClearFlags::Nothing: return;
    }
}

// Drawn after the opaque meshes at the far plane, so only the pixels they left open pay for it.
void SceneDrawer::DrawSky(const View& view, const FrameLighting& lighting) {
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1, the same as the far plane, so GL_LESS would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // This goes past the faces_ record, which is out of date until the next PrepareLit.
    glDisable(GL_CULL_FACE);
    GlShader& sky = UseSky(lighting);
    // The view ray is linear across the screen: its middle and its change per unit of x and y.
    const Matrix4x4 inverse = glm::inverse(view.viewProjection);
    // Unprojects a screen point on the near plane and on the far plane, divides each by its w, and
    // takes the difference as the ray through that point.
    const auto ray = [&inverse](float x, float y) {
        const Vector4 n = inverse * Vector4(x, y, -1.0f, 1.0f);
        const Vector4 f = inverse * Vector4(x, y, 1.0f, 1.0f);
        return Vector3(f) / f.w - Vector3(n) / n.w;
    };
    const Vector3 center = ray(0.0f, 0.0f);
    const Vector3 right = ray(1.0f, 0.0f) - center;
    const Vector3 up = ray(0.0f, 1.0f) - center;
    const SkyRegion region = SkyRegion::Of(center, right, up);
    if (region.count > 0) {
        sky.Set("uRayCenter", center);
        sky.Set("uRayRight", right);
        sky.Set("uRayUp", up);
        // The corners travel as a uniform array because no vertex buffer is bound. A fan of n
        // corners makes n - 2 triangles, so 4 corners give 2.
        sky.SetArray("uCorners", region.corners.data(), region.count);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLE_FAN, 0, region.count);
    }
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

GlShader& SceneDrawer::UseSky(const FrameLighting& lighting) {
    if (lighting.bakedSky) {
        bakedSky_.Use();
        // The light direction points away from the sun, so it is negated to point towards it, here
        // and in the uniform below.
        const SkyLook look{lighting.skyZenith, lighting.skyHorizon, lighting.skyGround, -lighting.lightDirection,
                           lighting.sunColor, lighting.cloudCover};
        BindTexture(kAlbedoUnit, BakedSky(look));
        return bakedSky_;
    }
    sky_.Use();
    sky_.Set("uZenith", lighting.skyZenith);
    sky_.Set("uHorizon", lighting.skyHorizon);
    sky_.Set("uGround", lighting.skyGround);
    sky_.Set("uSunDirection", -lighting.lightDirection);
    sky_.Set("uSunColor", lighting.sunColor);
    sky_.Set("uCloudCover", lighting.cloudCover);
    BindTexture(kAlbedoUnit, textures_.Get(ProceduralTexture::Clouds));
    return sky_;
}

// A quarter of a megapixel is finer than the cloud pattern it holds, and bakes in a few milliseconds.
GLuint SceneDrawer::BakedSky(const SkyLook& look) {
    constexpr int kSize = 512;
    // Baking runs on the CPU, so the texture is kept until some part of the look differs. A cloud
    // cover that changes each frame would bake each frame.
    if (bakedSkyTexture_ && look == bakedLook_) return bakedSkyTexture_;
    const TextureImage img = SkyImage::Bake(look, kSize);
    if (!bakedSkyTexture_) glGenTextures(1, &bakedSkyTexture_);
    glBindTexture(GL_TEXTURE_2D, bakedSkyTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // No mipmaps: the picture is magnified at any field of view a camera uses.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps the linear filter from mixing in texels of the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    bakedLook_ = look;
    return bakedSkyTexture_;
}

// Searches the variants built so far and builds a missing one on the spot, so the first use of a
// new lighting setup pays for a compile.
GlShader& SceneDrawer::LitProgram(const FrameLighting& lighting, bool textured, bool shadowed) {
    const ShaderSources::LitVariant wanted{lighting.perPixel, shadowed ? ShadowTaps(lighting) : 0, textured};
    for (auto& [variant, program] : litPrograms_) {
        // An empty entry marks a variant that failed to build; finding it here avoids trying again
        // at each PrepareLit.
        if (variant == wanted) return program ? *program : *litPrograms_.front().second;
    }
    auto program = std::make_unique<GlShader>();
    const std::string name = "lit (per pixel " + std::to_string(wanted.perPixel) + ", " +
                             std::to_string(wanted.shadowTaps) + " shadow taps, textured " +
                             std::to_string(wanted.textured) + ")";
    if (!program->Build(name, ShaderSources::LitVertex(wanted), ShaderSources::LitFragment(wanted))) {
        program.reset();  // logged; this variant falls back to the plainest from now on
    } else {
        program->Use();
        program->Set("uTexture", kAlbedoUnit);
        program->Set("uShadowMap", kShadowUnit);
    }
    // Adding an entry may move the vector's storage, but the programs live on the heap, so this
    // pointer and those in lit_ stay valid.
    GlShader* fallback = litPrograms_.front().second.get();
    litPrograms_.emplace_back(wanted, program ? std::move(program) : nullptr);
    return litPrograms_.back().second ? *litPrograms_.back().second : *fallback;
}

// Runs at the start of a camera and whenever lit meshes follow sprites or particles. It forgets
// all that was recorded, so the next draw sets its program, uniforms and faces in full.
void SceneDrawer::PrepareLit(const View& view, const FrameLighting& lighting) {
    for (int slot = 0; slot < kLitSlots; ++slot) {
        lit_[slot] = &LitProgram(lighting, (slot & kTextured) != 0, (slot & kShadowed) != 0);
        state_[slot] = DrawState{};
    }
    // Only the addresses are kept: the view and lighting must outlive the lit draws that follow,
    // as DrawCamera's local View does.
    view_ = &view;
    lighting_ = &lighting;
    faces_ = FaceState{};
    currentLit_ = -1;
    BindTexture(kShadowUnit, lighting.shadowTexture);
}

GlShader& SceneDrawer::UseLit(int slot) {
    GlShader& lit = *lit_[slot];
    if (currentLit_ == slot) return lit;
    currentLit_ = slot;
    lit.Use();
    // Slots can share a program (no shadows this frame, or a variant that fell back to the
    // plainest), so what another slot set since is unknown: the surface is set again.
    state_[slot].material = nullptr;
    // -1 matches no strength of 0 or more, so SetSurface sends the value again.
    state_[slot].shadowStrength = -1.0f;
    // This survives a switch of slots, because slots that share a program would write the same
    // camera and light values.
    if (!state_[slot].prepared) {
        SetFrameUniforms(lit);
        state_[slot].prepared = true;
    }
    return lit;
}

void SceneDrawer::SetFrameUniforms(GlShader& lit) {
    const View& view = *view_;
    const FrameLighting& lighting = *lighting_;
    lit.Set("uViewProjection", view.viewProjection);
    lit.Set("uCameraPosition", view.position);
    lit.Set("uLightDirection", lighting.lightDirection);
    lit.Set("uLightColor", lighting.lightColor);
    lit.Set("uAmbientSky", lighting.ambientSky);
    lit.Set("uAmbientEquator", lighting.ambientEquator);
    lit.Set("uAmbientGround", lighting.ambientGround);
    lit.Set("uLightViewProjection", lighting.lightViewProjection);
    lit.Set("uShadowBias", lighting.shadowBias);
    lit.Set("uShadowTexel", lighting.shadowTexel);
    lit.Set("uFogColor", lighting.fogColor);
    // The range is sent as a scale and an offset: 20 to 120 gives (0.01, -0.2), and a distance of
    // 70 then yields 0.7 - 0.2 = 0.5. The minimum span avoids a division by zero when both ends
    // are equal; with fog off the result is 0 at any distance.
    const float span = std::max(lighting.fogRange.y - lighting.fogRange.x, 0.001f);
    lit.Set("uFogFactor", lighting.fog ? Vector2(1.0f / span, -lighting.fogRange.x / span) : Vector2(0.0f));
}

// Works on the slot that UseLit made current, so it has to be called after it.
void SceneDrawer::SetSurface(const MeshRenderer& r, const Material& m, const FrameLighting& lighting) {
    GlShader& lit = *lit_[currentLit_];
    DrawState& state = state_[currentLit_];
    const Color c = r.effectiveColor();
    // Colour and emission come from the renderer and may differ between two that share a material,
    // so they are set for each draw.
    lit.Set("uColor", Vector4(Linear(c), c.a));
    lit.Set("uEmissive", Linear(r.effectiveEmissive()));
    const float shadowStrength = lighting.shadows && r.receiveShadows && !m.unlit ? lighting.shadowStrength : 0.0f;
    if (shadowStrength != state.shadowStrength) {
        lit.Set("uShadowStrength", shadowStrength);
        state.shadowStrength = shadowStrength;
    }
    // Materials are compared by address, so edits to one between two draws of the same run would
    // not be noticed.
    if (&m == state.material) return;
    state.material = &m;
    lit.Set("uTextureScale", m.textureScale);
    lit.Set("uTextureContrast", m.texture == ProceduralTexture::None ? 0.0f : std::clamp(m.textureContrast, 0.0f, 1.0f));
    lit.Set("uSmoothness", std::clamp(m.smoothness, 0.0f, 1.0f));
    lit.Set("uUnlit", m.unlit ? 1.0f : 0.0f);
    lit.Set("uDoubleSided", m.doubleSided ? 1.0f : 0.0f);
    // Switching slots clears the recorded material, so a texture that another slot bound in
    // between is replaced here.
    if (currentLit_ & kTextured) BindTexture(kAlbedoUnit, textures_.Get(m.texture));
}

void SceneDrawer::SetFaces(bool doubleSided, bool mirrored) {
    // A mirroring scale turns the winding inside out.
    const int front = mirrored ? GL_CCW : GL_CW;
    // Both records start at -1, which equals no real setting, so the first draw after PrepareLit
    // always sets winding and culling.
    if (front != faces_.frontFace) {
        glFrontFace(static_cast<GLenum>(front));
        faces_.frontFace = front;
    }
    const int cull = doubleSided ? 0 : 1;
    if (cull == faces_.cull) return;
    faces_.cull = cull;
    if (doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void SceneDrawer::DrawMesh(const MeshRenderer& r, const FrameLighting& lighting, RenderStats& stats) {
    // Static, so its address stays the same and SetSurface can recognise it from one draw to the
    // next.
    static const Material kDefault(Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Material& m = r.material ? *r.material : kDefault;
    // At zero contrast the texture would not show, so the mesh takes the program without the
    // lookup.
    const bool textured = m.texture != ProceduralTexture::None && m.textureContrast > 0.0f;
    const bool shadowed = lighting.shadows && r.receiveShadows && !m.unlit;
    // The two bits combine into the slot: a textured mesh that takes shadows uses 1 | 2 = 3.
    GlShader& lit = UseLit((textured ? kTextured : kPlain) | (shadowed ? kShadowed : 0));
    const Matrix4x4& model = r.transform().localToWorldMatrix();
    const glm::mat3 linear(model);
    lit.Set("uModel", model);
    // The inverse transpose keeps normals perpendicular to a surface under uneven scaling: a scale
    // of (2, 1, 1) becomes (0.5, 1, 1) for them.
    lit.Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    SetSurface(r, m, lighting);
    SetFaces(m.doubleSided, glm::determinant(linear) < 0.0f);
    const GlMesh& gl = meshes_.Get(*r.mesh, frame_);
    glBindVertexArray(gl.vao);
    glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.meshDraws;
    stats.triangles += gl.indexCount / 3;
}

void SceneDrawer::DrawCamera(const Camera& camera, const RenderQueue& queue, const FrameLighting& lighting, int width,
                             int height, RenderStats& stats) {
    // A minimised window can report a size of 0; the minimum of 1 keeps the aspect finite.
    const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    const Transform& t = camera.transform();
    const View view{camera.viewProjectionMatrix(aspect), t.position(), t.right(), t.up(), t.forward()};
    Clear(camera, lighting);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    PrepareLit(view, lighting);
    for (const MeshRenderer* r : queue.opaque) DrawMesh(*r, lighting, stats);
    glBindVertexArray(0);
    // The sky has to come before the see-through items: they leave no depth behind, so a later sky
    // would paint over them.
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(view, lighting);

    DrawTransparent(queue.transparent, view, lighting, stats);
    // Undoes what the transparent pass and mirrored meshes may have left: closed depth writes,
    // blending and a swapped winding.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glUseProgram(0);
    ++stats.cameras;
}

// Draws the items strictly in queue order, since blending depends on it. The mode tells whose
// state is set up, so that a run of meshes, or of sprites with one texture, sets it up once.
void SceneDrawer::DrawTransparent(const std::vector<TransparentDraw>& items, const View& view,
                                  const FrameLighting& lighting, RenderStats& stats) {
    enum class Mode { None, Lit, Sprites };
    Mode mode = Mode::None;
    ProceduralTexture spriteTexture = ProceduralTexture::None;
    // Waiting quads are drawn with whatever program, texture and blend are current, so this has to
    // come before any change to those.
    auto flushSprites = [&] {
        if (mode == Mode::Sprites) batch_.Flush();
    };
    auto useBillboards = [&](ProceduralTexture tex) {
        billboard_.Use();
        billboard_.Set("uViewProjection", view.viewProjection);
        BindTexture(kAlbedoUnit, textures_.Get(tex));
        glDisable(GL_CULL_FACE);
    };
    // See-through surfaces are still tested against opaque depth but don't write their own, or a
    // near one could hide parts of another drawn after it.
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& item : items) {
        if (item.kind == TransparentDraw::Kind::Mesh) {
            flushSprites();
            // Billboards changed the program and culling since the last lit mesh, so the records
            // are reset; consecutive meshes keep them.
            if (mode != Mode::Lit) PrepareLit(view, lighting);
            mode = Mode::Lit;
            UseBlend(ParticleBlend::Alpha);
            DrawMesh(*item.mesh(), lighting, stats);
            glBindVertexArray(0);
        } else if (item.kind == TransparentDraw::Kind::Sprite) {
            const SpriteRenderer& s = *item.sprite();
            // Sprites with textures A, A, B make two batches: the third one flushes the first two.
            if (mode != Mode::Sprites || spriteTexture != s.texture) {
                flushSprites();
                useBillboards(s.texture);
                UseBlend(ParticleBlend::Alpha);
                mode = Mode::Sprites;
                spriteTexture = s.texture;
            }
            AddSprite(s, view);
            ++stats.spriteDraws;
        } else {
            flushSprites();
            const ParticleSystem& ps = *item.particles();
            useBillboards(ps.settings.texture);
            UseBlend(ps.settings.blend);
            DrawParticles(ps, view, stats);
            // The particles set their own texture and blend and were flushed already, so the next
            // item starts from scratch.
            mode = Mode::None;
        }
    }
    // No item follows the last run of sprites to flush it.
    flushSprites();
}

void SceneDrawer::AddSprite(const SpriteRenderer& s, const View& view) {
    // The pivot is a fraction of the size: for a width of 2, a pivot of 0.5 spans -1 to 1 and a
    // pivot of 0 spans 0 to 2.
    const float x0 = -s.pivot.x * s.size.x;
    const float x1 = (1.0f - s.pivot.x) * s.size.x;
    const float y0 = -s.pivot.y * s.size.y;
    const float y1 = (1.0f - s.pivot.y) * s.size.y;
    const Transform& t = s.transform();
    // A billboard lies along the camera's right and up axes, so its own rotation has no effect,
    // while its position and scale still count.
    if (s.billboard) {
        const Vector3 o = t.position();
        const Vector3 scale = t.lossyScale();
        const Vector3 r = view.right * scale.x;
        const Vector3 u = view.up * scale.y;
        batch_.AddQuad(o + r * x0 + u * y0, o + r * x1 + u * y0, o + r * x1 + u * y1, o + r * x0 + u * y1, s.color);
        return;
    }
    // Other sprites lie in their transform's local z = 0 plane. The corners go round in the same
    // order as above.
    const Matrix4x4& m = t.localToWorldMatrix();
    auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    batch_.AddQuad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), s.color);
}

void SceneDrawer::DrawParticles(const ParticleSystem& ps, const View& view, RenderStats& stats) {
    const std::vector<Particle>& particles = ps.particles();
    // Indices are sorted instead of the particles, which belong to the system and are read-only
    // here.
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<float> depth(particles.size());
    // Depth is the distance along the view direction, computed once per particle so the sort only
    // compares numbers.
    for (size_t i = 0; i < particles.size(); ++i) depth[i] = glm::dot(ps.WorldPositionOf(particles[i]) - view.position, view.forward);
    if (ps.settings.blend == ParticleBlend::Alpha) {
        // Farthest first, so that nearer particles blend over those behind them.
        std::sort(order.begin(), order.end(), [&depth](size_t a, size_t b) { return depth[a] > depth[b]; });
    }
    for (size_t i : order) {
        const Particle& p = particles[i];
        // Particles level with the camera or behind it are not drawn.
        if (depth[i] <= 0.0f) continue;
        const Vector3 c = ps.WorldPositionOf(p);
        const float h = ps.SizeOf(p) * 0.5f;
        const float a = p.rotation * Mathf::Deg2Rad;
        // Turns the quad within the screen plane: at 0 degrees r points right and u up, at 90
        // degrees r points up and u left. Both are half the size long, so the corners lie around
        // the centre.
        const Vector3 r = (view.right * std::cos(a) + view.up * std::sin(a)) * h;
        const Vector3 u = (view.up * std::cos(a) - view.right * std::sin(a)) * h;
        batch_.AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, ps.ColorOf(p));
        ++stats.particleQuads;
    }
    // Has to happen before returning, while the program, texture and blend set by DrawTransparent
    // still apply.
    batch_.Flush();
}

}  // namespace hf
