/*
 * Fills a scene with boxes, sprites and particles and checks which of them a RenderQueue draws and
 * in what order. Each test places its objects, gathers the scene's drawables, builds the queue for
 * the fixture's camera and compares the names or kinds in it. Shadow casters are picked by a
 * separate call that takes a mask and a light's matrix instead of the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

class RenderQueueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
        GameObject& cam = scene().CreateGameObject("Camera");
        // The camera keeps its default pose at the origin looking along +z, so an object's z in
        // these tests is its depth.
        camera = &cam.AddComponent<Camera>();
    }
    // The alpha of the color decides the list: below 1 the box counts as see-through.
    MeshRenderer& Box(const std::string& name, const Vector3& at, const Color& color = Color::white, int layer = 0) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        return go.AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(color));
    }
    // Gathers the scene anew on every call, so changes made since the last one to masks, objects
    // or particles take effect.
    RenderQueue Build() { return RenderQueue::Build(SceneDrawables::Gather(scene()), *camera, kAspect); }
    static std::vector<std::string> Names(const std::vector<const MeshRenderer*>& list) {
        std::vector<std::string> out;
        for (const MeshRenderer* r : list) out.push_back(r->name());
        return out;
    }
    Camera* camera = nullptr;
};

TEST_F(RenderQueueTest, OnlyLiveRenderersOnLayersOfTheMaskInsideTheViewAreDrawn) {
    // Each further box breaks one condition, so a wrong name in the result points at the check
    // that failed.
    Box("seen", {0, 0, 5});
    Box("weapon", {0, 0, 5}, Color::white, 8);
    Box("behind", {0, 0, -5});
    Box("far left", {-50, 0, 5});
    Box("disabled", {0, 0, 6}).SetEnabled(false);
    Box("inactive", {0, 0, 7}).gameObject().SetActive(false);
    Box("no mesh", {0, 0, 8}).mesh.reset();

    camera->cullingMask = LayerMask::Everything & ~LayerMask::Bit(8);
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"seen"}));
    // The same scene with the opposite mask: the weapon was held back by its layer alone, as it
    // stands where "seen" does.
    camera->cullingMask = LayerMask::Bit(8);
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"weapon"}));
}

TEST_F(RenderQueueTest, OpaqueDrawNearestFirstAndSeeThroughFarthestFirst) {
    // Created out of depth order, so a queue that merely kept the order of creation would fail.
    Box("mid", {0, 0, 10});
    Box("near", {0, 0, 4});
    Box("far", {0, 0, 20});
    Box("glass near", {0.5f, 0, 6}, Color(1, 1, 1, 0.5f));
    Box("glass far", {0.5f, 0, 15}, Color(1, 1, 1, 0.5f));
    MeshRenderer& tinted = Box("tinted", {-0.5f, 0, 12});
    MaterialPropertyBlock block;
    block.SetColor(Color(1, 0, 0, 0.4f));
    tinted.SetPropertyBlock(block);  // a see-through override makes an opaque material blend

    const RenderQueue q = Build();
    // The tinted box must be missing here, or it would be drawn twice.
    EXPECT_EQ(Names(q.opaque), (std::vector<std::string>{"near", "mid", "far"}));
    std::vector<std::string> transparent;
    for (const TransparentDraw& d : q.transparent) transparent.push_back(d.mesh()->name());
    // By depth this is 15, 12, 6: blending needs what lies behind to be drawn first.
    EXPECT_EQ(transparent, (std::vector<std::string>{"glass far", "tinted", "glass near"}));
}

TEST_F(RenderQueueTest, SpritesAndLivingParticlesJoinTheSeeThroughList) {
    GameObject& s = scene().CreateGameObject("Bar");
    s.transform().SetPosition({0, 0, 8});
    s.AddComponent<SpriteRenderer>();
    GameObject& p = scene().CreateGameObject("Sparks");
    p.transform().SetPosition({0, 0, 3});
    ParticleSettings settings;
    settings.playOnAwake = false;
    auto& ps = p.AddComponent<ParticleSystem>(settings);

    // The one entry is the sprite.
    EXPECT_EQ(Build().transparent.size(), 1u) << "a system without particles draws nothing";
    ps.Emit(3);
    const RenderQueue q = Build();
    ASSERT_EQ(q.transparent.size(), 2u);
    // Sprites and particles are sorted together by depth, so the bar at 8 comes before the sparks
    // at 3.
    EXPECT_EQ(q.transparent[0].kind, TransparentDraw::Kind::Sprite);
    EXPECT_EQ(q.transparent[1].kind, TransparentDraw::Kind::Particles);
}

TEST_F(RenderQueueTest, ShadowCastersHonourTheSwitchTheMaskAndTheLightsView) {
    Box("caster", {0, 0, 5});
    Box("no shadow", {1, 0, 5}).castShadows = false;
    Box("weapon", {2, 0, 5}, Color::white, 8);
    Box("ghost", {3, 0, 5}, Color(1, 1, 1, 0.2f));
    Box("outside", {300, 0, 5});
    // An unrotated box reaching 20 units to each side and 50 along z: x = 300 falls outside, while
    // the others at x 0 to 3 are well within, so they can only be dropped for their own switch,
    // layer or alpha.
    const Matrix4x4 lightView = glm::orthoLH_NO(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f);
    const auto casters = RenderQueue::ShadowCasters(SceneDrawables::Gather(scene()),
                                                    LayerMask::Everything & ~LayerMask::Bit(8), lightView);
    EXPECT_EQ(Names(casters), (std::vector<std::string>{"caster"}));
}

}  // namespace
}  // namespace hf::testing
