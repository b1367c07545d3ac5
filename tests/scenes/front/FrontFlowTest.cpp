// From the menu into a match and back: the mode screen, the match-found panel, the match's
// results screen and each of its buttons, played through the pointer path.
#include <gtest/gtest.h>

#include <cctype>

#include "game/frontend/GameLoader.h"
#include "game/match/GameController.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/RewardsManager.h"
#include "platform/ui/Text.h"
#include "scenes/front/RewardScene.h"
#include "platform/core/Random.h"
#include "scenes/match/MatchScene.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Plays the whole loop by clicks: menu, mode screen, loading panel, match, results, and the scene
// that the chosen results button leads to. PlayFromMenu goes as far as a running match and
// WinAndWaitForResults then ends it, so tests call them in that order. Time passes only when
// frames are stepped, and waits are counted in frames, kSecond to the second. The score is held in
// static fields of GameController, which outlive the scene that uses them. The last test needs no
// engine and checks only the wording of a prize.
constexpr int kSecond = 60;

class FrontFlowTest : public FrontEndFixture {
protected:
    void PlayFromMenu() {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().scenes().LoadNow("menu");
        Step(2);
        Click("Play");
        Step(20);
        Click("Mode 0");
        Click("FindMatch");
        Step(20);
        ASSERT_NE(Visible("LoadBar"), nullptr) << "the match-found panel shows";
        // The wait is capped at 420 frames and must last at least 150, so a match that loads at
        // once, with no time to see the panel, fails too.
        ASSERT_GE(StepUntilScene(MatchScene::kTeamDeathmatch, 7 * kSecond), 3 * kSecond - 30);
    }
    // A won match, played up to its results screen.
    void WinAndWaitForResults(const std::string& button) {
        Step(3 * kSecond);
        GameController* controller = scene().FindObjectOfType<GameController>();
        ASSERT_NE(controller, nullptr);
        // The win is forced through the static score, using the scene's own winScore so the test
        // follows whatever limit the match is set to.
        GameController::blueScore = controller->winScore;
        GameController::updateScores = true;
        // Stops at the first frame that shows the button and gives up after 600, leaving the
        // assert below to report a panel that never came.
        for (int i = 0; i < 10 * kSecond && !Visible(button); ++i) Step();
        ASSERT_NE(Visible(button), nullptr);
        Step(40);  // the panel fades in
    }
};

TEST_F(FrontFlowTest, TheFindMatchButtonLoadsTheChosenModesMapBehindTheMatchFoundPanel) {
    // A fixed seed makes the random draws the same on each run.
    Random::InitState(4);
    PlayFromMenu();
    EXPECT_EQ(scene().name(), "tdm");
}

TEST_F(FrontFlowTest, AMatchStartedFromTheMenuReturnsToTheMenuThroughEachResultsButton) {
    struct Exit {
        const char* button;
        std::function<void()> onward;  // from the scene the button leads to, back to the menu
    };
    // An ASSERT inside one of these lambdas leaves only the lambda, so the checks at the end of
    // the loop still run for that button.
    const Exit exits[] = {
        {"Menu", [] {}},
        {"Reward", [&] {
             ASSERT_GE(StepUntilScene("reward", 5), 0);
             Step(2);
             Click("Claim");
         }},
        {"PlayAgain", [&] {
             // Playing again passes through the lobby into a second match, which has to be won as
             // well before its Menu button can lead back.
             ASSERT_GE(StepUntilScene("lobby_demo", 5), 0);
             ASSERT_GE(StepUntilScene(MatchScene::kTeamDeathmatch, 7 * kSecond), 0) << "the full lobby loads its match";
             WinAndWaitForResults("Menu");
             Click("Menu");
         }},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.button);
        // The previous pass left a winning score in the static fields, so each pass clears the
        // match state before it starts.
        ClearMatchState();
        PlayFromMenu();
        WinAndWaitForResults(e.button);
        Click(e.button);
        e.onward();
        EXPECT_GE(StepUntilScene("Menu", 2 * kSecond), 0);
        EXPECT_NE(Visible("Play"), nullptr);
    }
}

TEST_F(FrontFlowTest, TheRewardSceneShowsWhatThisMatchPaidNotTheTotals) {
    ClearMatchState();
    PlayFromMenu();
    WinAndWaitForResults("Reward");
    const RewardsManager* rewards = scene().FindObjectOfType<RewardsManager>();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->rewarded());
    // The amounts are copied while the match scene is still current, because the next click leaves
    // the scene that owns the manager.
    const RewardsManager::Prize paid{rewards->coinPrize, rewards->gemPrize, rewards->cupPrize, rewards->xpPrize, true};
    Click("Reward");
    ASSERT_GE(StepUntilScene("reward", 5), 0);
    Step(2);
    const std::string shown = TextOf("Prize");
    EXPECT_EQ(shown, RewardScene::PrizeText(paid));
    // This pins the literal form, so 78 coins must read "+78 COINS" whatever PrizeText itself
    // returns.
    EXPECT_NE(shown.find("+" + std::to_string(paid.coins) + " COINS"), std::string::npos) << shown;
    // The stored coins now hold the starting 750 as well: they are nowhere on the screen.
    for (Text* t : scene().FindObjectsOfType<Text>()) {
        // With 78 coins paid, for example, no text may contain 828.
        EXPECT_EQ(t->text.find(std::to_string(750 + paid.coins)), std::string::npos) << t->text;
    }
}

TEST_F(FrontFlowTest, TheResultsAndRewardButtonsAreInCapitalsAsTheMenusAre) {
    const auto label = [&](const std::string& button) {
        RectTransform* r = Visible(button);
        const Text* t = r ? r->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    };
    const auto upper = [](std::string s) {
        // std::toupper is defined only for unsigned char values and EOF, hence the inner cast.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    ClearMatchState();
    FirstLaunchGuard::WriteDefaultsIfFresh();
    engine().scenes().LoadNow("menu");
    Step(2);
    for (const char* b : {"Play", "Heroes", "Inventory", "Shop", "Settings"}) EXPECT_EQ(label(b), upper(label(b))) << b;
    PlayFromMenu();
    WinAndWaitForResults("Reward");
    for (const char* b : {"Reward", "PlayAgain", "Menu"}) {
        EXPECT_EQ(label(b), upper(label(b))) << b;
        EXPECT_NE(label(b), "<none>") << b;
    }
    Click("Reward");
    ASSERT_GE(StepUntilScene("reward", 5), 0);
    Step(2);
    EXPECT_EQ(label("Claim"), "CLAIM");
}

TEST(RewardSceneTest, ThePrizeLineSignsEachAmountAndSaysWhenNoMatchWasPaid) {
    EXPECT_EQ(RewardScene::PrizeText({78, 1, 26, 25, true}), "+78 COINS   +1 GEMS   +26 CUPS   +25 XP");
    // Zero counts as a gain and takes a plus, while a loss carries just its own minus sign.
    EXPECT_EQ(RewardScene::PrizeText({0, 0, -10, 5, true}), "+0 COINS   +0 GEMS   -10 CUPS   +5 XP");
    EXPECT_EQ(RewardScene::PrizeText({}), "NO MATCH PLAYED YET");
}

}  // namespace
}  // namespace hf::testing
