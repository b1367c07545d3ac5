// A paused scene: game time stands still, and no fixed step, routine, animation hook or
// update reaches anything but the objects marked to run while paused. A frame is paused or
// not as a whole, taken when it begins.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Writes tagged entries for each phase and starts one wait in game time from Start, so a test can
// see both which phases ran and whether the wait has moved on.
class Probe : public Component {
public:
    explicit Probe(Journal& j, std::string n) : journal(j), tag(std::move(n)) {}
    void Start() override {
        journal.push_back(tag + " Start");
        StartRoutine(Tick());
    }
    void FixedUpdate() override { journal.push_back(tag + " FixedUpdate"); }
    void Update() override { journal.push_back(tag + " Update"); }
    void LateUpdate() override { journal.push_back(tag + " LateUpdate"); }
    Routine Tick() {
        co_await wait(0.05f);
        journal.push_back(tag + " waited");
    }
    Journal& journal;
    std::string tag;
};

// Records two service hooks that a pause treats differently: animation stops, while rendering goes
// on.
class AnimateProbe : public EngineService {
public:
    explicit AnimateProbe(Journal& j) : journal(j) {}
    void Animate(Scene&, float) override { journal.push_back("animate"); }
    void Render(Scene&) override { journal.push_back("render"); }
    Journal& journal;
};

class ScenePauseTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the lines below already use the engine.
        EngineFixture::SetUp();
        engine().AddService<AnimateProbe>(journal);
        Scene& s = LoadEmpty();
        game = &s.CreateGameObject("Game").AddComponent<Probe>(journal, "game");
        GameObject& menu = s.CreateGameObject("Menu");
        // The mark goes on Menu while the probe sits on its child, so all that the screen probe
        // receives while paused is inherited from the parent.
        menu.SetRunsWhilePaused(true);
        GameObject& child = s.CreateGameObject("Button", &menu.transform());
        screen = &child.AddComponent<Probe>(journal, "screen");
    }
    // Compares whole entries, so both the tag and the phase have to match.
    int Count(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }

    Probe* game = nullptr;
    Probe* screen = nullptr;
};

TEST_F(ScenePauseTest, APausedSceneRunsOnlyWhatRunsWhilePausedAndKeepsGameTimeStill) {
    // Runs both Start callbacks, so both waits are already pending when the pause begins.
    Step();
    scene().SetPaused(true);
    journal.clear();
    const float before = Time::time();
    Step(10);
    // Exact equality is meant: a paused frame adds nothing to game time, so there is no rounding
    // to allow for.
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledTime(), before) << "the wall clock goes on";
    // The mark does not bring everything back. Even the screen probe gets no fixed step, and its
    // wait cannot end because it is measured in game time.
    for (const char* line : {"game Update", "game LateUpdate", "game FixedUpdate", "game waited", "screen waited", "animate",
                             "screen FixedUpdate"}) {
        EXPECT_EQ(Count(line), 0) << line;
    }
    EXPECT_EQ(Count("screen Update"), 10) << "a child of a marked object runs too";
    EXPECT_EQ(Count("screen LateUpdate"), 10);
    EXPECT_EQ(Count("render"), 10) << "the paused picture is still drawn";
}

TEST_F(ScenePauseTest, ResumeContinuesTimeAndTheWaitingRoutinesFromWhereTheyStopped) {
    Step();  // 1/60 of the 0.05 s wait
    scene().SetPaused(true);
    // Far longer than the wait itself, so a wait that counted paused frames would be over by now.
    Step(100);
    EXPECT_EQ(Count("game waited"), 0);
    scene().SetPaused(false);
    journal.clear();
    Step(2);
    EXPECT_EQ(Count("game waited"), 0) << "the wait still has its three frames to run";
    // The wait began in Start at 1/60 s and is due 3/60 s later. The two frames before this one
    // reach 3/60 s, and this one reaches 4/60 s.
    Step();
    EXPECT_EQ(Count("game waited"), 1);
    EXPECT_NEAR(Time::time(), 4.0 / 60.0, 1e-6) << "four frames of game time, the paused ones not among them";
}

TEST_F(ScenePauseTest, AFrameThatBeganPausedStaysPausedWhenResumedHalfWay) {
    Step();
    scene().SetPaused(true);
    Step();
    // A resume asked for inside a paused frame (a button's click, a key read by the screen).
    class Resumer : public Component {
    public:
        void Update() override { scene().SetPaused(false); }
    };
    journal.clear();
    const float before = Time::time();
    // Placed under the screen so that it runs during the pause; elsewhere it would never get the
    // Update that resumes the scene.
    scene().CreateGameObject("Resumer", &screen->transform()).AddComponent<Resumer>();
    Step();  // the resumer starts and unpauses in its first Update: this frame stays paused
    EXPECT_EQ(Count("game Update"), 0);
    // Game time did not move although the pause was lifted during the frame, because the state
    // taken at its beginning holds to its end.
    EXPECT_EQ(Time::time(), before);
    Step();
    EXPECT_EQ(Count("game Update"), 1);
    EXPECT_GT(Time::time(), before);
}

TEST_F(ScenePauseTest, AComponentAddedToThePauseScreenWhilePausedStartsAtOnceAndTheGamesWaits) {
    Step();
    scene().SetPaused(true);
    journal.clear();
    GameObject& late = scene().CreateGameObject("Late", &screen->transform());
    late.AddComponent<Probe>(journal, "late");
    // This object has no marked parent, so its Start is held back through the paused frame and
    // comes in the first frame after the resume.
    scene().CreateGameObject("LateGame").AddComponent<Probe>(journal, "lategame");
    Step();
    EXPECT_EQ(Count("late Start"), 1);
    EXPECT_EQ(Count("lategame Start"), 0);
    scene().SetPaused(false);
    Step();
    EXPECT_EQ(Count("lategame Start"), 1);
}

}  // namespace
}  // namespace hf::testing
