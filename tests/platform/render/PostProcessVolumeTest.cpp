/*
 * Checks which post effects a camera gets from a scene's volume. One volume with two effects is
 * taken through every switch in turn: the layer on the camera, each effect's own flag, the
 * component and its object.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Empty on purpose: the profile tells effects apart by their type alone.
struct Blur : PostEffectSettings {};
struct Occlusion : PostEffectSettings {};

class PostProcessVolumeTest : public EngineFixture {};

TEST_F(PostProcessVolumeTest, EffectsRunOnlyWithTheLayerTheVolumeAndTheirOwnSwitchOn) {
    LoadEmpty();
    GameObject& camObject = scene().CreateGameObject("Camera");
    Camera& cam = camObject.AddComponent<Camera>();
    GameObject& volumeObject = scene().CreateGameObject("Volume");
    PostProcessVolume& volume = volumeObject.AddComponent<PostProcessVolume>();
    Blur& blur = volume.profile->Add<Blur>();
    Occlusion& ao = volume.profile->Add<Occlusion>();
    // Adding a type again hands back the existing object, so earlier references stay valid.
    EXPECT_EQ(&volume.profile->Add<Blur>(), &blur) << "one settings object per effect type";
    blur.active = true;
    ao.active = true;

    EXPECT_TRUE(PostProcessVolume::ActiveEffects(scene(), cam).empty()) << "no layer on the camera";
    PostProcessLayer& layer = camObject.AddComponent<PostProcessLayer>();
    // The comparison is by address and in the order the effects were added.
    EXPECT_EQ(PostProcessVolume::ActiveEffects(scene(), cam),
              (std::vector<const PostEffectSettings*>{&blur, &ao}));

    ao.active = false;
    EXPECT_EQ(PostProcessVolume::ActiveEffects(scene(), cam), (std::vector<const PostEffectSettings*>{&blur}));
    volume.SetEnabled(false);
    EXPECT_TRUE(PostProcessVolume::ActiveEffects(scene(), cam).empty());
    // Each switch goes back on before the next goes off, so a single one accounts for each empty
    // result.
    volume.SetEnabled(true);
    volumeObject.SetActive(false);
    EXPECT_TRUE(PostProcessVolume::ActiveEffects(scene(), cam).empty());
    volumeObject.SetActive(true);
    layer.SetEnabled(false);
    EXPECT_TRUE(PostProcessVolume::ActiveEffects(scene(), cam).empty());

    Occlusion* found = nullptr;
    // The lookup finds the settings although the effect is inactive and the layer is off.
    EXPECT_TRUE(volume.profile->TryGetSettings(found));
    EXPECT_EQ(found, &ao);
}

}  // namespace
}  // namespace hf::testing
