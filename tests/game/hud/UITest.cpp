/*
 * Runs the match HUD in small scenes and reads back what a player would see: clock, kill feed,
 * streak banner, killed-by banner, hit popup and ultimate panel. A helper wires one HUD to fresh
 * labels, the tests call it or set its static request flags, and stepped frames let the timers
 * run. Results and requests are static and shared by successive HUDs, so the fixture resets the
 * requests, and some tests check that a new HUD starts clean. Time is counted in whole frames,
 * which is why timed checks stand a little before and after a limit.
 */
#include "game/hud/UI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bots/BotFixture.h"
#include "game/hud/EliminatedText.h"
#include "game/hud/GivenDamageEffect.h"
#include "game/match/GameController.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/ReloadUI.h"
#include "platform/anim/Animation.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// Times handed to the HUD in Wire, in seconds. The feed and banner tests compute their waits from
// them, so changing a value here moves both sides together.
constexpr float kEntryTime = 1.0f;
constexpr float kBannerTime = 2.0f;

// One kill feed entry: a label and the text component that fills it.
Prefab FeedEntry() {
    // The builder runs for each entry the HUD creates. The sentence starts with a space because
    // the eliminated name goes in front of it, as in "Ana was eliminated".
    return Prefab{"entry", [](GameObject& root) {
        auto& entry = root.AddComponent<EliminatedText>();
        entry.sentence = " was eliminated";
        entry.text = &root.AddComponent<Text>();
    }};
}

// The fixture remembers the feed's parent object, so tests can count the entries that the HUD
// creates and removes below it.
class UITest : public BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        engine().AddService<InputService>();
        engine().AddService<AnimationService>();
        ScriptedInput::Reset();
        UI::drawRevive = false;
        UI::killedBy.clear();
        // These two start at the opposite of what the killed-by banner sets, so the banner test
        // can see both change.
        ReloadUI::animationActive = true;
        ReloadUI::update_ = false;
    }
    void TearDown() override {
        ScriptedInput::Reset();
        UI::drawRevive = false;
        BotFixture::TearDown();
    }

    // A HUD wired as a match scene wires it, in a fresh scene.
    UI& Hud() {
        LoadEmpty();
        return Wire(scene());
    }

    // Returns before any frame has run. Tests can therefore set counters or stop the clock ahead
    // of the HUD's first frame.
    UI& Wire(Scene& s) {
        UI& hud = s.CreateGameObject("HUD").AddComponent<UI>();
        hud.kd_text = &s.CreateGameObject("KD").AddComponent<Text>();
        hud.timer_text = &s.CreateGameObject("Timer").AddComponent<Text>();
        hud.username_text = &s.CreateGameObject("Name").AddComponent<Text>();
        hud.killedBy_text = &s.CreateGameObject("KilledBy").AddComponent<Text>();
        hud.sequel_text = &s.CreateGameObject("Sequel").AddComponent<Text>();
        hud.sequelRenderer = &s.CreateGameObject("SequelBack").AddComponent<Image>();
        // Four pictures cover streaks of two to five, so a streak of n uses index n - 2: a double
        // kill takes 0 and a penta kill takes 3.
        for (const char* name : {"two", "three", "four", "five"}) hud.sequel_backs.push_back(std::make_shared<Sprite>(name));
        feed = &s.CreateGameObject("Feed");
        hud.eliminateParent = feed;
        hud.eliminatePos = &s.CreateGameObject("FeedPos").transform();
        hud.eliminateTemplate = FeedEntry();
        hud.eliminatedTime = kEntryTime;
        hud.reviveTime = kBannerTime;
        // The HUD shows and hides the killed-by banner through the "revive" parameter. The single
        // looping state is there so that the controller has something to play.
        hud.anim = &s.CreateGameObject("Anim").AddComponent<Animator>(
            AnimatorController::Builder().Bool("revive").State("idle", 1.0f).Loop().Build());
        return hud;
    }

    // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 29.9999 becomes 30
    // frames, where plain truncation would lose one.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // Names of the kill feed entries on screen right now.
    std::vector<std::string> ShownEntries() const {
        std::vector<std::string> shown;
        for (Transform* child : feed->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            if (auto* entry = child->gameObject().GetComponent<EliminatedText>()) shown.push_back(entry->text->text);
        }
        return shown;
    }

    GameObject* feed = nullptr;
};

TEST_F(UITest, AMatchStartClearsThePreviousResultAndShowsTheNameAndCounter) {
    // Both flags are static and would survive from the match before. The new HUD's first frame has
    // to clear them, or the match would begin as already decided.
    UI::win = true;
    UI::lose = true;
    PlayerPrefs::SetString(prefs::name, "Mira");
    UI& hud = Hud();
    hud.player_kills = 3;
    hud.player_deaths = 1;
    Step();
    EXPECT_FALSE(UI::win);
    EXPECT_FALSE(UI::lose);
    EXPECT_EQ(hud.kd_text->text, "3/1");
    EXPECT_EQ(hud.username_text->text, "Mira");
}

// Starting the HUD must not switch the clock on again. A cleared clock shows a single space, not
// an empty text.
TEST_F(UITest, AClockStoppedDuringSetUpStaysStoppedWhenTheHudStarts) {
    UI& hud = Hud();
    hud.ClearTimer();  // the match set-up may run before the HUD's first frame
    Step();
    EXPECT_FALSE(hud.timerActive());
    EXPECT_EQ(hud.timer_text->text, " ");
}

// The three calls alternate between losing and winning, so from the second one on there is an
// opposite flag to clear.
TEST_F(UITest, EachResultSetsItsFlagAndClearsTheOther) {
    UI& hud = Hud();
    Step();
    hud.LoseGame();
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(UI::win);
    hud.WinGame();
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(UI::lose);
    hud.LoseGameNoFreeze();
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(UI::win);
}

struct ClockCase {
    double seconds;
    const char* text;
};

// ClockText is static and needs neither engine nor scene, so the plain parameter fixture is
// enough.
class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, ReadsWholeMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(UI::ClockText(GetParam().seconds), GetParam().text);
}

// Fractions are cut off, never rounded up: 59.99 still reads "0:59". Seconds are padded to two
// digits and minutes are not, so 65 gives "1:05".
INSTANTIATE_TEST_SUITE_P(Seconds, ClockTextTest,
                         ::testing::Values(ClockCase{0.0, "0:00"}, ClockCase{0.99, "0:00"}, ClockCase{9.5, "0:09"},
                                           ClockCase{10.0, "0:10"}, ClockCase{59.99, "0:59"}, ClockCase{60.0, "1:00"},
                                           ClockCase{65.0, "1:05"}, ClockCase{600.0, "10:00"},
                                           ClockCase{3599.5, "59:59"}));

TEST_F(UITest, TheClockCountsFrameTimeUntilItIsCleared) {
    UI& hud = Hud();
    StepSeconds(9.5);
    EXPECT_EQ(hud.timer_text->text, "0:09");
    // 9.5 s and 50.5 s add up to exactly one minute. Because the text cuts fractions, a sum that
    // drifted just below 60 would read "0:59" here.
    StepSeconds(50.5);
    EXPECT_EQ(hud.timer_text->text, "1:00") << "at exactly 60 s";
    StepSeconds(540.0);
    EXPECT_EQ(hud.timer_text->text, "10:00");
    hud.ClearTimer();
    Step(30);
    EXPECT_EQ(hud.timer_text->text, " ") << "a cleared clock stays blank";
}

TEST_F(UITest, QuickEliminationsRaiseTheStreakBannersAndTheSixthStartsOverAtDouble) {
    UI& hud = Hud();
    Step();
    const std::vector<std::string> expected = {"", "Double Kill", "Triple Kill", "Quad Kill", "Penta Kill", "Double Kill",
                                               "Triple Kill"};
    // Index of the expected picture; -1 marks the first elimination, which has no banner, so its
    // picture is not checked.
    const std::vector<int> backs = {-1, 0, 1, 2, 3, 0, 1};
    // Eliminations come half a second apart, well inside the streak window. The streak runs 1, 2,
    // 3, 4, 5, then 2 and 3: after five it resumes at a double kill, not at one. That is why the
    // counter ends at 3 after seven eliminations.
    for (size_t i = 0; i < expected.size(); ++i) {
        hud.NewEliminate("bot" + std::to_string(i));
        EXPECT_EQ(hud.sequel_text->text, expected[i]) << "elimination " << i + 1;
        if (backs[i] >= 0) {
            EXPECT_EQ(hud.sequelRenderer->sprite, hud.sequel_backs[static_cast<size_t>(backs[i])]);
        }
        StepSeconds(0.5);
    }
    EXPECT_EQ(hud.killSequel(), 3);
}

struct GapCase {
    double gap;
    const char* banner;
};

// Gaps of 3 s and 4 s lie on either side of the window's limit, without fixing where between them
// it is. After the longer gap the second elimination counts as a first one, and the banner text is
// empty.
class StreakGapTest : public UITest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(StreakGapTest, ASecondEliminationExtendsTheStreakOnlyWithinTheWindow) {
    UI& hud = Hud();
    Step();
    hud.NewEliminate("Ana");
    StepSeconds(GetParam().gap);
    hud.NewEliminate("Bo");
    EXPECT_EQ(hud.sequel_text->text, GetParam().banner);
}

INSTANTIATE_TEST_SUITE_P(Gaps, StreakGapTest,
                         ::testing::Values(GapCase{3.0, "Double Kill"}, GapCase{4.0, ""}));

TEST_F(UITest, TheKillFeedShowsQueuedNamesOneAtATimeInOrder) {
    UI& hud = Hud();
    Step();
    // Three names arrive within 0.6 s while one entry lasts 1 s, so Bo and Cy must wait. Ana stays
    // until about 1 s, Bo until 2 s and Cy until 3 s; the 4 s loop starts at 0.6 s and therefore
    // sees the feed run empty.
    hud.NewEliminate("Ana");
    StepSeconds(0.3);
    hud.NewEliminate("Bo");
    StepSeconds(0.3);
    hud.NewEliminate("Cy");

    std::vector<std::string> order;
    std::vector<int> frames;
    for (int frame = 0; frame < static_cast<int>(4.0 / kFrame); ++frame) {
        const std::vector<std::string> shown = ShownEntries();
        ASSERT_LE(shown.size(), 1u) << "two entries at once in frame " << frame;
        if (!shown.empty()) {
            // A label that differs from the last one starts a new run, and each frame adds to the
            // newest run. The order and the display time of each entry come out of one pass.
            if (order.empty() || order.back() != shown[0]) {
                order.push_back(shown[0]);
                frames.push_back(0);
            }
            ++frames.back();
        }
        Step();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Ana was eliminated", "Bo was eliminated", "Cy was eliminated"}));
    // Ana was already 0.6 s on screen when the count began; the two queued entries stay their full time.
    ASSERT_EQ(frames.size(), 3u);
    // One frame of tolerance allows for the step in which an entry is swapped. Ana's count is left
    // out because the loop missed her first part.
    EXPECT_NEAR(frames[1], kEntryTime / kFrame, 1.0);
    EXPECT_NEAR(frames[2], kEntryTime / kFrame, 1.0);
    EXPECT_FALSE(hud.activeEliminate());
    EXPECT_TRUE(hud.names.empty());
    EXPECT_TRUE(feed->transform().children().empty()) << "finished entries are removed";
}

TEST_F(UITest, APlayerDeathShowsTheKilledByBannerForItsTime) {
    UI& hud = Hud();
    Step();
    UI::killedBy = "Stohos";
    // Raising this flag is how a death asks for the banner. The name is stored first, because the
    // HUD copies it when it takes up the request in the next frame.
    UI::drawRevive = true;
    Step();
    EXPECT_EQ(hud.killedBy_text->text, "Stohos");
    EXPECT_TRUE(hud.anim->GetBool("revive"));
    EXPECT_FALSE(UI::drawRevive) << "the request is consumed";
    EXPECT_FALSE(ReloadUI::animationActive);
    EXPECT_TRUE(ReloadUI::update_);
    // The banner lasts 2 s. Checking at about 1.9 s and again at 2.1 s shows that it neither ends
    // early nor stays.
    StepSeconds(kBannerTime - 0.1);
    EXPECT_TRUE(hud.anim->GetBool("revive"));
    StepSeconds(0.2);
    EXPECT_FALSE(hud.anim->GetBool("revive"));
}

// After a loss, a death request must leave the banner and its text untouched. The result flags are
// static, so the second half proves that a new HUD lifts this block and does not replay the old
// request.
TEST_F(UITest, NoKilledByBannerOnceLostAndItWorksAgainInTheNextMatch) {
    UI& hud = Hud();
    Step();
    hud.LoseGameNoFreeze();
    UI::killedBy = "Stohos";
    UI::drawRevive = true;
    Step(5);
    EXPECT_FALSE(hud.anim->GetBool("revive"));
    EXPECT_EQ(hud.killedBy_text->text, "");

    UI& next = Hud();  // the next match scene
    Step();
    EXPECT_FALSE(next.anim->GetBool("revive")) << "the lost match's request does not carry over";
    UI::killedBy = "Jetrur";
    UI::drawRevive = true;
    Step();
    EXPECT_TRUE(next.anim->GetBool("revive"));
    EXPECT_EQ(next.killedBy_text->text, "Jetrur");
}

TEST_F(UITest, ReleasingPLeavesTheMatchForTheMenu) {
    // The target scene has to be registered before P is released, so that the name can be loaded.
    engine().scenes().Register(UI::kLeaveScene, [](Scene& s) { s.CreateGameObject("Menu"); });
    Hud();
    Step();
    ScriptedInput::Press(KeyCode::P);
    // Two frames give a scene change time to happen, so the unchanged name after the press really
    // means that nothing was requested.
    Step(2);
    EXPECT_EQ(scene().name(), "test") << "pressing alone does not leave";
    ScriptedInput::Release(KeyCode::P);
    Step(2);
    EXPECT_EQ(scene().name(), UI::kLeaveScene);
}

TEST_F(UITest, AHitPopupShowsTheDamageUnderTheHudObjectForItsLifetime) {
    UI& hud = Hud();
    GameObject& popups = scene().CreateGameObject("Popups");
    // Popups are created below this object. It is separate from the HUD's own object, so its child
    // count is the number of live popups.
    hud.HUD = &popups;
    hud.damageEffectTemplate = Prefab{"popup", [](GameObject& root) {
        auto& effect = root.AddComponent<GivenDamageEffect>();
        effect.text = &root.AddComponent<Text>();
        effect.lifetime = 0.5f;
    }};
    Step();
    hud.NewHitEffect(25);
    // The popup exists and carries its text as soon as the call returns, before any frame. The
    // amount is stored as "25"; the minus sign belongs to the label alone.
    ASSERT_EQ(popups.transform().children().size(), 1u);
    auto* effect = popups.transform().children()[0]->gameObject().GetComponent<GivenDamageEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->damageAmount, "25");
    EXPECT_EQ(effect->text->text, "-25");
    // The lifetime is 0.5 s: after 0.4 s the popup is still there, and after 0.6 s it must be
    // gone.
    StepSeconds(0.4);
    EXPECT_EQ(popups.transform().children().size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(popups.transform().children().empty()) << "the popup removes itself after its lifetime";
}

TEST_F(UITest, TheUltimatePanelPlaysTheNamedState) {
    UI& hud = Hud();
    hud.ultiPanelAnim = &scene().CreateGameObject("Ulti").AddComponent<Animator>(
        AnimatorController::Builder().State("base", 1.0f).State("medusa", 1.0f).State("leo", 1.0f).Build());
    Step();
    // "base" comes last, so going back to it from "leo" is a real change of state. Each request is
    // checked after one frame.
    for (const char* state : {"medusa", "leo", "base"}) {
        hud.PlayUltiAnim(state);
        Step();
        EXPECT_EQ(hud.ultiPanelAnim->currentStateName(), state);
    }
}

}  // namespace
}  // namespace hf::testing
