// The match-found panel: its texts, its wait, its background load and the bar.
#include "game/frontend/GameLoader.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Builds the match-found panel by hand in a scene called "menu" and follows it, frame by frame,
// until its load replaces that scene. SetUp registers the target scenes first, because the loader
// looks its scene up by name. The tests read the loader only while "menu" is still active.
class GameLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A map scene of three stages, so the load shows progress on its way.
        engine().scenes().RegisterStaged("map", {[](Scene& s) { s.CreateGameObject("A"); },
                                                 [](Scene& s) { s.CreateGameObject("B"); },
                                                 [](Scene& s) { s.CreateGameObject("C"); }});
        engine().scenes().Register("tdm", [](Scene& s) { s.CreateGameObject("Tdm"); });
    }
    GameLoader& Panel(bool wait, const std::string& scene = "map") {
        GameLoader* made = nullptr;
        Load([&](Scene& s) {
            GameObject& go = s.CreateGameObject("MatchFound");
            made = &go.AddComponent<GameLoader>();
            made->mode_text = &go.AddComponent<Text>();
            made->loadBar = &s.CreateGameObject("Bar").AddComponent<Image>();
            made->modes = {"Team Deathmatch", "Demolition"};
            made->maps = {"Yard", "Yard"};
            made->playerCounts = {"5 vs 5", "1 vs 9"};
            // Counts from zero, so mode_text is expected to show the second mode, "Demolition".
            made->mode_index = 1;
            made->gameScene = scene;
            made->loadTimer = wait;
            made->loadTimes = {3.0f, 6.0f};
        }, "menu");
        return *made;
    }
};

TEST_F(GameLoaderTest, WithoutItsWaitTheLoadStartsInTheFrameThePanelStartsAndTheBarFollowsIt) {
    GameLoader& loader = Panel(false);
    Step();
    ASSERT_NE(loader.loadingOperation(), nullptr);
    EXPECT_EQ(loader.mode_text->text, "Demolition");
    std::vector<float> bar;
    while (scene().name() == "menu") {
        // Sampled before the step, so the first value belongs to the frame in which the load began
        // and the bar is not touched once the menu is gone.
        bar.push_back(loader.loadBar->fillAmount);
        Step();
    }
    EXPECT_EQ(scene().name(), "map");
    // With fewer samples the order check below would prove little.
    ASSERT_GE(bar.size(), 3u);
    EXPECT_FLOAT_EQ(bar.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // Two of the three stages are about 0.67, so a bar that follows them passes one half before
    // the scene changes.
    EXPECT_GT(bar.back(), 0.5f) << "the bar shows the stages built";
}

TEST_F(GameLoaderTest, WithItsWaitTheLoadStartsThreeToSixSecondsAfterThePanelShows) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        GameLoader& loader = Panel(true);
        Step();
        EXPECT_GE(loader.time(), 3.0f);
        EXPECT_LE(loader.time(), 6.0f);
        int frames = 1;
        // Seven seconds is longer than the longest wait. A load that never starts ends the loop at
        // 420 frames and fails the upper bound of 362.
        while (!loader.loadingOperation() && frames < 7 * 60) {
            Step();
            ++frames;
        }
        EXPECT_GE(frames, 3 * 60 - 1);
        EXPECT_LE(frames, 6 * 60 + 2);
        // Ties the frames counted to the wait drawn for this seed, within two frames; the bounds
        // above would also accept a wait that ignored time().
        EXPECT_NEAR(frames / 60.0f, loader.time(), 2.0f / 60.0f);
    }
}

TEST_F(GameLoaderTest, AModeSceneThatIsNotBuiltIsLoggedAndTheTeamDeathmatchLoadsInstead) {
    LogCapture log;
    // "train" is not registered in SetUp. The returned panel is not kept, since the fallback load
    // replaces its scene within the five steps.
    Panel(false, "train");
    Step(5);
    EXPECT_EQ(scene().name(), "tdm");
    EXPECT_TRUE(log.Contains("Scene 'train' is not built yet: loading 'tdm' instead", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("train", LogLevel::Info)) << "the scene asked for is logged first";
}

}  // namespace
}  // namespace hf::testing
