// The billboard of bullet effects: it faces its camera and hides its effect after its time.
#include <gtest/gtest.h>

#include "game/bots/LookPlayer.h"
#include "platform/core/Core.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Puts a LookPlayer on a child of an effect object and checks that the child turns to the camera.
// Each run sets playerBullet differently: the parent is deactivated when it is true and stays
// active when it is false.
class LookPlayerTest : public EngineFixture {};

struct HideCase {
    bool playerBullet;
    bool hiddenAfter;
};

class LookPlayerHide : public LookPlayerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(LookPlayerHide, ItFacesTheCameraAndHidesAPlayerBulletEffectAfterItsTime) {
    LookPlayer* look = nullptr;
    GameObject* effect = nullptr;
    Load([&](Scene& s) {
        GameObject& cam = s.CreateGameObject("Cam");
        cam.transform().SetPosition({0.0f, 0.0f, 10.0f});
        effect = &s.CreateGameObject("Effect");
        look = &s.CreateGameObject("Label", &effect->transform()).AddComponent<LookPlayer>();
        look->cam = &cam;
        look->time = 1.0f;
        look->destroy = true;
        look->playerBullet = GetParam().playerBullet;
        look->parent = effect;
    });
    Step();
    // The label stands at the origin and the camera at z 10, so facing the camera means looking
    // along +z.
    EXPECT_NEAR(look->transform().forward().z, 1.0f, 1e-4f);
    // With the first step this makes 51 frames, about 0.85 s at 60 a second; the next 20 bring it
    // to 71, about 1.18 s, past the 1 s time.
    Step(50);
    EXPECT_TRUE(effect->activeSelf()) << "not before its time";
    Step(20);
    EXPECT_EQ(!effect->activeSelf(), GetParam().hiddenAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookPlayerHide, ::testing::Values(HideCase{true, true}, HideCase{false, false}));

}  // namespace
}  // namespace hf::testing
