// Every map scene (the tutorial's too) carries the post-processing stack on the hero's world
// camera, switched by the stored keys when the match starts.
#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/PostProcessVolume.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Loads match scenes with the blur and ambient keys off or on and lists the effects that run on
// the main camera. The keys have to be in the store before the load, and the list is read two
// frames after it.
class MatchPostEffectsTest : public GameSceneFixture {
protected:
    std::vector<const PostEffectSettings*> RunningOnTheMainCamera() {
        Camera* main = Camera::main(scene());
        // No main camera gives an empty list, which the count of two in the test with the keys on
        // then reports.
        if (!main) return {};
        return PostProcessVolume::ActiveEffects(scene(), *main);
    }
};

TEST_F(MatchPostEffectsTest, AFreshInstallPlaysItsFirstMatchWithoutEffects) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::blur), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::ambient), 0);
    EXPECT_TRUE(RunningOnTheMainCamera().empty());
}

TEST_F(MatchPostEffectsTest, TheKeysTurnTheEffectsOnForTheHerosCameraInEveryMode) {
    for (const char* mode : {MatchScene::kTeamDeathmatch, MatchScene::kDemolition, MatchScene::kDeathmatch,
                             MatchScene::kTrain, MatchScene::kZone, "tutorial1"}) {
        SCOPED_TRACE(mode);
        // Six matches run within one test, so what the last one left behind is cleared before the
        // next load.
        ClearMatchState();
        PlayerPrefs::SetInt(prefs::launch, 1);  // not a first launch: the keys stay as written
        PlayerPrefs::SetInt(prefs::ambient, 1);
        PlayerPrefs::SetInt(prefs::blur, 1);
        engine().scenes().LoadNow(mode);
        Step(2);
        const auto running = RunningOnTheMainCamera();
        // The count must hold before the two entries are indexed; their order is part of the
        // check.
        ASSERT_EQ(running.size(), 2u);
        EXPECT_NE(dynamic_cast<const AmbientOcclusion*>(running[0]), nullptr) << "occlusion before the blur";
        EXPECT_NE(dynamic_cast<const MotionBlur*>(running[1]), nullptr);
        EXPECT_TRUE(Camera::main(scene())->CompareTag("MainCamera"));
    }
}

}  // namespace
}  // namespace hf::testing
