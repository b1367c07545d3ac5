// The match crosshair: its dot pulses on a shot, its hit marker flashes for a second per hit,
// and none of it takes touches from the controls beneath.
#include "scenes/hud/CrosshairHud.h"

#include <gtest/gtest.h>

#include "game/hud/CrosshairDot.h"
#include "game/player/Player.h"
#include "game/weapons/ShootEffects.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Drives the crosshair through the static flags of Player, CrosshairDot and ShootEffects, then
// steps frames and reads what its objects show. Most tests call Build() first, which puts the
// crosshair on a bare canvas and fills parts, the handles their checks go through. The last test
// uses neither: it loads the whole team deathmatch and finds the crosshair by its path in the
// scene.
class CrosshairHudTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<UiService>();
        ResetFlags();
    }
    void TearDown() override {
        ResetFlags();
        EngineFixture::TearDown();
    }
    // Static flags outlive the engine a test runs in, so they are cleared before a test and again
    // after it. The hero starts out down: a test that needs him alive has to say so.
    static void ResetFlags() {
        Player::alive = false;
        CrosshairDot::shootEffect = false;
        ShootEffects::crosshair_active = false;
        ShootEffects::startTimer = false;
    }

    void Build() {
        Load([this](Scene& s) {
            Canvas& canvas = UiBuilder::CreateCanvas(s, "HUD");
            parts = CrosshairHud::Build(canvas);
        });
        Step();
    }
    // Valid only after Build(), since it goes straight through parts.hitMarker.
    GameObject& marker() { return *parts.hitMarker->crosshair; }

    CrosshairParts parts;
};

TEST_F(CrosshairHudTest, TheCrosshairFadesOutWhileTheHeroIsDownAndKeepsItsMarkerRunning) {
    Build();
    CanvasGroup* group = parts.root->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Player::alive = true;
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Player::alive = false;
    // The hit is raised while the hero is down, to show that fading the group leaves the marker
    // object's active state alone.
    ShootEffects::crosshair_active = true;
    ShootEffects::startTimer = true;
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "no crosshair over the death view";
    EXPECT_TRUE(marker().activeSelf()) << "the marker's own timing goes on underneath";
    Player::alive = true;
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "back at the respawn";
}

TEST_F(CrosshairHudTest, AHitShowsTheMarkerInTheNextFrameAndHidesItOneSecondLater) {
    Build();
    ASSERT_NE(parts.hitMarker, nullptr);
    ASSERT_TRUE(parts.hitMarker->crosshair);
    EXPECT_FALSE(marker().activeSelf()) << "hidden until the first hit";
    ShootEffects::crosshair_active = true;
    ShootEffects::startTimer = true;
    Step();
    EXPECT_TRUE(marker().activeInHierarchy());
    // Counted from the hit, the marker must still show after 1 + 50 = 51 frames and be gone after
    // 66, so the hide may fall anywhere between.
    Step(50);
    EXPECT_TRUE(marker().activeSelf());
    Step(15);
    EXPECT_FALSE(marker().activeSelf());
}

TEST_F(CrosshairHudTest, AShotPulsesTheDotUnderTheCrosshair) {
    Build();
    ASSERT_NE(parts.dot, nullptr);
    Transform* dot = parts.dot->dot.Get();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->IsChildOf(parts.root->transform()));
    // The rest size is read from the built dot, so the test holds for any layout scale.
    const float rest = dot->localScale().x;
    CrosshairDot::shootEffect = true;
    Step();
    EXPECT_GT(dot->localScale().x, rest);
    Step(120);
    EXPECT_NEAR(dot->localScale().x, rest, 1e-3f);
}

TEST_F(CrosshairHudTest, NoPartOfTheCrosshairCatchesPointers) {
    Build();
    // The marker is inactive until a hit, so inactive children must be included or its four bars
    // would go unchecked.
    const auto graphics = parts.root->GetComponentsInChildren<Graphic>(true);
    EXPECT_GE(graphics.size(), 9u) << "four bars, the dot and four marker bars";
    for (const Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->name();
}

TEST_F(CrosshairHudTest, TheTeamDeathmatchHudCarriesTheCrosshair) {
    PlayerPrefs::UseMemoryStore();
    std::string error;
    ASSERT_TRUE(GameContent::Load(HEROFRONT_CONTENT_DIR, error)) << error;
    // SetUp() adds only the UI service; the others go in before the match scene loads.
    engine().AddService<InputService>();
    engine().AddService<PhysicsService>();
    engine().AddService<NavigationService>();
    RegisterScenes(engine().scenes());
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step();
    GameObject* crosshair = scene().Find("HUD/Crosshair");
    ASSERT_NE(crosshair, nullptr);
    // The dot and marker components both sit on the crosshair's own object.
    EXPECT_NE(crosshair->GetComponent<CrosshairDot>(), nullptr);
    const auto* marker = crosshair->GetComponent<ShootEffects>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->crosshair);
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace hf::testing
