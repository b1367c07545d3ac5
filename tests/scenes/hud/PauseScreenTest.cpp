// The pause menu of a match: Escape or the touch pause button stops the whole match where it
// stands (bots, bullets, the clock, timed routines), and resume plays on exactly as a match
// that was never paused. Leaving from it returns to the menu without rewards.
#include <gtest/gtest.h>

#include "game/bots/BotBullet.h"
#include "game/bots/Enemy.h"
#include "game/hud/MenuManager.h"
#include "game/match/GameController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/ProjectileStandard.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Random.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Frames in one second of play. Step counts frames, so durations are written as multiples of this.
constexpr int kSecond = 60;

// What a paused match must keep as it is, and a resumed one must continue.
struct MatchState {
    // Filled together with alive, one entry per bot, so the same index means the same bot in both.
    std::vector<Vector3> bots;
    // Bot bullets come first, then the projectiles of the other weapon type, in one list. A bullet
    // that appears or vanishes changes its length and fails the comparison.
    std::vector<Vector3> bullets;
    std::vector<bool> alive;
    int blue = 0;
    int red = 0;
    double clock = 0.0;
    float time = 0.0f;
};

// Runs whole matches from a seed and compares snapshots of them, so that a paused match can be
// held against one that never stopped. StartMatch resets the state, the store and the random
// sequence before loading, which makes two matches with the same seed comparable frame by frame.
// Snapshot and ExpectSame then do the comparing, while Press and Pause drive and read the pause
// menu.
class PauseScreenTest : public FrontEndFixture {
protected:
    void StartMatch(uint64_t seed, bool touch = false) {
        ClearMatchState();
        Input::state().SetTouchSupported(touch);
        // The store is swapped before the defaults are written, so they land in the new one and
        // settings changed by an earlier test do not reach this match.
        PlayerPrefs::UseMemoryStore();
        FirstLaunchGuard::WriteDefaultsIfFresh();
        // Seeded right before the load, so the match draws the same numbers each time it is
        // started with the same seed.
        Random::InitState(seed);
        engine().scenes().LoadNow("tdm");
    }
    MatchState Snapshot() {
        MatchState s;
        for (Enemy* e : scene().FindObjectsOfType<Enemy>(true)) {
            s.bots.push_back(e->transform().position());
            s.alive.push_back(e->alive);
        }
        for (BotBullet* b : scene().FindObjectsOfType<BotBullet>(true)) s.bullets.push_back(b->transform().position());
        for (ProjectileStandard* p : scene().FindObjectsOfType<ProjectileStandard>(true)) {
            s.bullets.push_back(p->transform().position());
        }
        s.blue = GameController::blueScore;
        s.red = GameController::redScore;
        // Without a UI in the scene the clock keeps its initial 0.
        if (UI* ui = scene().FindObjectOfType<UI>()) s.clock = ui->totalTime();
        s.time = Time::time();
        return s;
    }
    static void ExpectSame(const MatchState& a, const MatchState& b) {
        // Exact equality without a tolerance: a single extra or lost frame of play moves something
        // and must show. The game time is not compared here; the test does that itself for the
        // paused stretch, where both snapshots come from one match.
        EXPECT_EQ(a.bots, b.bots);
        EXPECT_EQ(a.alive, b.alive);
        EXPECT_EQ(a.bullets, b.bullets);
        EXPECT_EQ(a.blue, b.blue);
        EXPECT_EQ(a.red, b.red);
        EXPECT_EQ(a.clock, b.clock);
    }
    // Presses a key for one frame; the release goes with the next frame stepped.
    void Press(KeyCode key) {
        ScriptedInput::Press(key);
        Step();
        ScriptedInput::Release(key);
    }
    // Looks the manager up on each call, so it stays right after a reload. It dereferences the
    // result, so it may be called only while a match scene is loaded.
    MenuManager& Pause() { return *scene().FindObjectOfType<MenuManager>(); }
};

TEST_F(PauseScreenTest, EscapePausesBotsBulletsTheClockAndRoutinesAndResumeContinuesThemExactly) {
    // 720 frames before the pause and 360 after it. With the frame that reads Escape, both runs
    // must play 1081 frames in all. The frame that reads the second Escape must therefore add no
    // play, or the resumed match would be one frame ahead.
    constexpr int kBefore = 12 * kSecond;  // past the opening: the bots fight
    constexpr int kAfter = 6 * kSecond;
    StartMatch(21);
    Step(kBefore);
    Step();  // the frame that reads Escape in the paused run still plays
    Step(kAfter);
    const MatchState unpaused = Snapshot();
    ASSERT_GT(unpaused.blue + unpaused.red, 0) << "the bots scored: the comparison has something to compare";

    StartMatch(21);
    Step(kBefore);
    Press(KeyCode::Escape);
    ASSERT_TRUE(Pause().paused());
    Step();
    EXPECT_NE(Visible("PauseScreen"), nullptr);
    // Taken one frame after the pause took hold. The 300 frames that follow must change nothing in
    // it.
    const MatchState frozen = Snapshot();
    Step(5 * kSecond);
    const MatchState later = Snapshot();
    ExpectSame(frozen, later);
    EXPECT_EQ(frozen.time, later.time) << "no game time passes";
    EXPECT_TRUE(Input::cursorVisible());
    EXPECT_EQ(AudioMixer::main().GroupGain("SFX"), 0.0f) << "the game's sounds are muted";

    Press(KeyCode::Escape);
    EXPECT_FALSE(Pause().paused());
    Step(kAfter);
    EXPECT_EQ(Visible("PauseScreen"), nullptr);
    EXPECT_GT(AudioMixer::main().GroupGain("SFX"), 0.0f);
    ExpectSame(unpaused, Snapshot());
}

TEST_F(PauseScreenTest, TheResumeButtonAndTheTouchPauseButtonOpenAndCloseThePause) {
    StartMatch(3, true);
    Step(2 * kSecond);
    Tap("PauseButton");
    EXPECT_TRUE(Pause().paused());
    Click("Resume");
    Step();
    EXPECT_FALSE(Pause().paused());
    // The menu's flag and the scene's own flag are separate, and both must be clear for play to go
    // on.
    EXPECT_FALSE(scene().paused());
    // The input state is shared by the whole process, so touch is switched off again for later
    // tests.
    Input::state().SetTouchSupported(false);
}

TEST_F(PauseScreenTest, TheSettingsOpenOverThePausedMatchAndEscapeClosesThemBeforeThePause) {
    StartMatch(3);
    Step(2 * kSecond);
    Press(KeyCode::Escape);
    Step();
    Click("PauseSettings");
    ASSERT_NE(Visible("SettingsOverMatch"), nullptr);
    EXPECT_EQ(Visible("PauseScreen"), nullptr) << "the settings take the pause card's place";
    EXPECT_EQ(Visible("OpenControls"), nullptr) << "nothing on it leaves the match";
    Click("Tab MORE");
    EXPECT_EQ(Visible("ResetAll"), nullptr);
    // Three presses of Escape take three steps: the first opened the pause, this one closes only
    // the settings and brings the pause card back, and the last one resumes play.
    Press(KeyCode::Escape);
    Step();
    EXPECT_EQ(Visible("SettingsOverMatch"), nullptr);
    EXPECT_NE(Visible("PauseScreen"), nullptr);
    EXPECT_TRUE(Pause().paused());
    Press(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Pause().paused());
}

TEST_F(PauseScreenTest, TheSoundSwitchOverTheMatchSilencesItAtOnceAndTheNextMatchStartsSilent) {
    StartMatch(3);
    Step(2 * kSecond);
    // Belongs to this match only. After leaving, the pointer is no longer used and the listener of
    // the next match is looked up anew.
    GameObject* listener = scene().Find("PlayerAudio");
    ASSERT_NE(listener, nullptr) << "sound is on after a first launch";
    Press(KeyCode::Escape);
    Step();
    Click("PauseSettings");
    Click("Tab SOUND");
    RectTransform* sw = scene().Find("PauseCanvas")->transform().Find("SettingsOverMatch/Card/Page SOUND/Switch sound/Switch")
                            ->gameObject().GetComponent<RectTransform>();
    // The switch is worked with the mouse at its centre. Press and release each get their own
    // frame, so the UI sees a full click.
    ScriptedInput::SetMousePosition(sw->GetScreenRect().center());
    ScriptedInput::PressMouse(0);
    Step();
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::sound), 0);
    EXPECT_FALSE(listener->activeSelf());
    Click("Back");
    Click("Leave");
    ASSERT_GE(StepUntilScene("menu", 5), 0);
    engine().scenes().LoadNow("tdm");
    Step();
    GameObject* next = nullptr;
    // Searched by component type because this listener is expected to be switched off. If there
    // were several, the last one would be checked.
    for (AudioListener* l : scene().FindObjectsOfType<AudioListener>(true)) next = &l->gameObject();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(PauseScreenTest, ALookSensitivityChangedOverTheMatchActsWhenPlayResumes) {
    StartMatch(3);
    Step(2 * kSecond);
    PlayerInputHandler* input = scene().FindObjectOfType<PlayerInputHandler>();
    ASSERT_NE(input, nullptr);
    const float before = input->lookSensitivity;
    Press(KeyCode::Escape);
    Step();
    PlayerPrefs::SetInt(prefs::mouse, 10);  // as the mouse slider stores it
    Press(KeyCode::Escape);
    Step();
    // Makes sure the old value was not already the expected one, so the next check proves a
    // change.
    EXPECT_NE(input->lookSensitivity, before);
    // The stored step of 10 becomes 10 * 0.125 + 0.5 = 1.75.
    EXPECT_FLOAT_EQ(input->lookSensitivity, 10 * 0.125f + 0.5f);
}

TEST_F(PauseScreenTest, LeavingFromThePauseReturnsToTheMenuWithoutRewardsAndWithSound) {
    StartMatch(3);
    Step(2 * kSecond);
    const int xp = PlayerPrefs::GetInt(prefs::xp);
    Press(KeyCode::Escape);
    Step();
    Click("Leave");
    ASSERT_GE(StepUntilScene("menu", 5), 0);
    EXPECT_FALSE(scene().paused());
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), xp);
    // The mixer is reached through a global accessor, so a mute set by the pause would carry on
    // into the menu if leaving did not lift it.
    EXPECT_GT(AudioMixer::main().GroupGain("SFX"), 0.0f);
}

TEST_F(PauseScreenTest, NoPauseOpensOnceTheMatchHasAResult) {
    StartMatch(3);
    Step(2 * kSecond);
    GameController* controller = scene().FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    // Ends the match directly instead of playing to the score limit. The step after it lets the
    // result take hold before Escape is pressed.
    controller->WinGame();
    Step();
    Press(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Pause().paused());
    EXPECT_FALSE(scene().paused());
}

}  // namespace
}  // namespace hf::testing
