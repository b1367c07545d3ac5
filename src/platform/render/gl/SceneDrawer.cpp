#include "platform/render/gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/render/gl/ShadowMap.h"

namespace hf {
namespace {

constexpr GLint kAlbedoUnit = 0;
constexpr GLint kShadowUnit = 1;

// Colours are picked in display space; lighting adds them up in linear space.
Vector3 Linear(const Color& c) {
    return {std::pow(std::max(c.r, 0.0f), 2.2f), std::pow(std::max(c.g, 0.0f), 2.2f), std::pow(std::max(c.b, 0.0f), 2.2f)};
}

void BindTexture(GLint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UseBlend(ParticleBlend blend) {
    glEnable(GL_BLEND);
    if (blend == ParticleBlend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

SceneDrawer::~SceneDrawer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneDrawer::Init() {
    using namespace ShaderSources;
    const bool ok = lit_.Build("lit", kLitVertex, kLitFragment) && depth_.Build("depth", kDepthVertex, kDepthFragment) &&
                    billboard_.Build("billboard", kBillboardVertex, kBillboardFragment) &&
                    sky_.Build("sky", kSkyVertex, kSkyFragment);
    if (!ok) return false;
    glGenVertexArrays(1, &emptyVao_);
    lit_.Use();
    lit_.Set("uTexture", kAlbedoUnit);
    lit_.Set("uShadowMap", kShadowUnit);
    billboard_.Use();
    billboard_.Set("uTexture", kAlbedoUnit);
    glUseProgram(0);
    return true;
}

void SceneDrawer::DrawShadowCasters(const std::vector<const MeshRenderer*>& casters, const FrameLighting& lighting,
                                    ShadowMap& map) {
    map.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (quads, planes) throw shadows too; the offset keeps lit
    // surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    depth_.Set("uLightViewProjection", lighting.lightViewProjection);
    for (const MeshRenderer* r : casters) {
        const GlMesh& gl = meshes_.Get(*r->mesh, frame_);
        depth_.Set("uModel", r->transform().localToWorldMatrix());
        glBindVertexArray(gl.vao);
        glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneDrawer::Clear(const Camera& camera) {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        case CameraClearFlags::Skybox:  // the sky fills what the opaque pass leaves, see DrawSky
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); return;
        case CameraClearFlags::Nothing: return;
    }
}

// Drawn after the opaque meshes at the far plane, so only the pixels they left open pay for it.
void SceneDrawer::DrawSky(const View& view, const FrameLighting& lighting) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
    sky_.Set("uZenith", lighting.skyZenith);
    sky_.Set("uHorizon", lighting.skyHorizon);
    sky_.Set("uGround", lighting.skyGround);
    sky_.Set("uSunDirection", -lighting.lightDirection);
    sky_.Set("uSunColor", lighting.sunColor);
    sky_.Set("uCloudCover", lighting.cloudCover);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void SceneDrawer::PrepareLit(const View& view, const FrameLighting& lighting) {
    lit_.Use();
    lit_.Set("uViewProjection", view.viewProjection);
    lit_.Set("uCameraPosition", view.position);
    lit_.Set("uLightDirection", lighting.lightDirection);
    lit_.Set("uLightColor", lighting.lightColor);
    lit_.Set("uAmbientSky", lighting.ambientSky);
    lit_.Set("uAmbientEquator", lighting.ambientEquator);
    lit_.Set("uAmbientGround", lighting.ambientGround);
    lit_.Set("uLightViewProjection", lighting.lightViewProjection);
    lit_.Set("uShadowRadius", lighting.shadowRadius);
    lit_.Set("uShadowStrength", lighting.shadowStrength);
    lit_.Set("uShadowBias", lighting.shadowBias);
    lit_.Set("uShadowTexel", lighting.shadowTexel);
    lit_.Set("uFog", lighting.fog ? 1 : 0);
    lit_.Set("uFogColor", lighting.fogColor);
    lit_.Set("uFogRange", lighting.fogRange);
    BindTexture(kShadowUnit, lighting.shadowTexture);
}

void SceneDrawer::DrawMesh(const MeshRenderer& r, const FrameLighting& lighting, RenderStats& stats) {
    static const Material kDefault(Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Material& m = r.material ? *r.material : kDefault;
    const Matrix4x4& model = r.transform().localToWorldMatrix();
    const glm::mat3 linear(model);
    lit_.Set("uModel", model);
    lit_.Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    const Color c = r.effectiveColor();
    lit_.Set("uColor", Vector4(Linear(c), c.a));
    lit_.Set("uEmissive", Linear(r.effectiveEmissive()));
    lit_.Set("uHasTexture", m.texture == ProceduralTexture::None ? 0 : 1);
    lit_.Set("uTextureScale", m.textureScale);
    lit_.Set("uTextureContrast", std::clamp(m.textureContrast, 0.0f, 1.0f));
    lit_.Set("uSmoothness", std::clamp(m.smoothness, 0.0f, 1.0f));
    lit_.Set("uUnlit", m.unlit ? 1 : 0);
    lit_.Set("uShadows", lighting.shadows && r.receiveShadows && !m.unlit ? 1 : 0);
    BindTexture(kAlbedoUnit, textures_.Get(m.texture));
    // A mirroring scale turns the winding inside out.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    const GlMesh& gl = meshes_.Get(*r.mesh, frame_);
    glBindVertexArray(gl.vao);
    glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.meshDraws;
    stats.triangles += gl.indexCount / 3;
}

void SceneDrawer::DrawCamera(const Camera& camera, const RenderQueue& queue, const FrameLighting& lighting, int width,
                             int height, RenderStats& stats) {
    const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    const Transform& t = camera.transform();
    const View view{camera.viewProjectionMatrix(aspect), t.position(), t.right(), t.up(), t.forward()};
    Clear(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    PrepareLit(view, lighting);
    for (const MeshRenderer* r : queue.opaque) DrawMesh(*r, lighting, stats);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(view, lighting);

    DrawTransparent(queue.transparent, view, lighting, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glUseProgram(0);
    ++stats.cameras;
}

void SceneDrawer::DrawTransparent(const std::vector<TransparentDraw>& items, const View& view,
                                  const FrameLighting& lighting, RenderStats& stats) {
    enum class Mode { None, Lit, Sprites };
    Mode mode = Mode::None;
    ProceduralTexture spriteTexture = ProceduralTexture::None;
    auto flushSprites = [&] {
        if (mode == Mode::Sprites) batch_.Flush();
    };
    auto useBillboards = [&](ProceduralTexture tex) {
        billboard_.Use();
        billboard_.Set("uViewProjection", view.viewProjection);
        BindTexture(kAlbedoUnit, textures_.Get(tex));
        glDisable(GL_CULL_FACE);
    };
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& item : items) {
        if (item.kind == TransparentDraw::Kind::Mesh) {
            flushSprites();
            if (mode != Mode::Lit) PrepareLit(view, lighting);
            mode = Mode::Lit;
            UseBlend(ParticleBlend::Alpha);
            DrawMesh(*item.mesh(), lighting, stats);
        } else if (item.kind == TransparentDraw::Kind::Sprite) {
            const SpriteRenderer& s = *item.sprite();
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
            mode = Mode::None;
        }
    }
    flushSprites();
}

void SceneDrawer::AddSprite(const SpriteRenderer& s, const View& view) {
    const float x0 = -s.pivot.x * s.size.x;
    const float x1 = (1.0f - s.pivot.x) * s.size.x;
    const float y0 = -s.pivot.y * s.size.y;
    const float y1 = (1.0f - s.pivot.y) * s.size.y;
    const Transform& t = s.transform();
    if (s.billboard) {
        const Vector3 o = t.position();
        const Vector3 scale = t.lossyScale();
        const Vector3 r = view.right * scale.x;
        const Vector3 u = view.up * scale.y;
        batch_.AddQuad(o + r * x0 + u * y0, o + r * x1 + u * y0, o + r * x1 + u * y1, o + r * x0 + u * y1, s.color);
        return;
    }
    const Matrix4x4& m = t.localToWorldMatrix();
    auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    batch_.AddQuad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), s.color);
}

void SceneDrawer::DrawParticles(const ParticleSystem& ps, const View& view, RenderStats& stats) {
    const std::vector<Particle>& particles = ps.particles();
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<float> depth(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) depth[i] = glm::dot(ps.WorldPositionOf(particles[i]) - view.position, view.forward);
    if (ps.settings.blend == ParticleBlend::Alpha) {
        std::sort(order.begin(), order.end(), [&depth](size_t a, size_t b) { return depth[a] > depth[b]; });
    }
    for (size_t i : order) {
        const Particle& p = particles[i];
        if (depth[i] <= 0.0f) continue;
        const Vector3 c = ps.WorldPositionOf(p);
        const float h = ps.SizeOf(p) * 0.5f;
        const float a = p.rotation * Mathf::Deg2Rad;
        const Vector3 r = (view.right * std::cos(a) + view.up * std::sin(a)) * h;
        const Vector3 u = (view.up * std::cos(a) - view.right * std::sin(a)) * h;
        batch_.AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, ps.ColorOf(p));
        ++stats.particleQuads;
    }
    batch_.Flush();
}

}  // namespace hf
