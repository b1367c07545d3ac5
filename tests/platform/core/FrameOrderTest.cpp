/*
 * Checks the order in which one engine frame reaches services, components and routines, and how
 * frame time is turned into fixed steps. A probe component and a probe service append words to one
 * shared journal, so a single comparison covers the whole interleaving. Tests that read the
 * journal first run a frame to get Start out of the way, then clear it and measure from there.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class OrderProbe : public Component {
public:
    explicit OrderProbe(Journal& j) : journal(j) {}
    void Start() override {
        journal.push_back("Start");
        // Starting a routine runs it at once up to its first wait, so by the next frame both are
        // already waiting and each adds one word to it.
        StartRoutine(Timed());
        StartRoutine(AtEnd());
    }
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }

    Routine Timed() {
        for (;;) {
            co_await nextFrame();
            journal.push_back("routine");
        }
    }
    Routine AtEnd() {
        for (;;) {
            co_await endOfFrame();
            journal.push_back("endOfFrame");
        }
    }
    Journal& journal;
};

class OrderService : public EngineService {
public:
    explicit OrderService(Journal& j) : journal(j) {}
    void BeginFrame() override { journal.push_back("input"); }
    void FixedStep(Scene&, float) override { journal.push_back("physics"); }
    void Animate(Scene&, float) override { journal.push_back("animation"); }
    void Render(Scene&) override { journal.push_back("render"); }
    void EndFrame() override { journal.push_back("endFrame"); }
    Journal& journal;
};

class FrameOrderTest : public EngineFixture {};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Journal& j = journal;
    engine().AddService<OrderService>(j);
    GameObject* doomed = nullptr;
    Load([&](Scene& s) {
        s.CreateGameObject("probe").AddComponent<OrderProbe>(j);
        doomed = &s.CreateGameObject("doomed");
        // Disabled, it gets no Start and no updates, so OnDestroy is the one word it adds to the
        // expected list.
        doomed->AddComponent<OrderProbe>(j).SetEnabled(false);
    });
    Step();  // first frame: starts happen, routines begin waiting
    j.clear();
    scene().Destroy(*doomed);
    Step();
    EXPECT_EQ(j, (Journal{"input", "FixedUpdate", "physics", "Update", "routine", "animation", "LateUpdate",
                          "render", "endOfFrame", "OnDestroy", "endFrame"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowAccumulatedTimeNotFrameCount) {
    Journal& j = journal;
    Load([&](Scene& s) { s.CreateGameObject("probe").AddComponent<OrderProbe>(j); });
    Step();  // Start
    j.clear();
    auto fixedCount = [&] { return std::count(j.begin(), j.end(), "FixedUpdate"); };
    engine().Step(kFrame * 3.0f);
    EXPECT_EQ(fixedCount(), 3) << "a long frame catches up with several fixed steps";
    j.clear();
    engine().Step(kFrame * 0.5f);
    EXPECT_EQ(fixedCount(), 0);
    // The journal is not cleared between the halves: half a frame leaves a remainder that must
    // survive into this call, where 0.5 + 0.5 frames complete one step of 1/60 s.
    engine().Step(kFrame * 0.5f);
    EXPECT_EQ(fixedCount(), 1) << "two half frames make one step";
    j.clear();
    Time::SetTimeScale(0.0f);
    Step(5);
    EXPECT_EQ(fixedCount(), 0) << "frozen time runs no fixed step";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
}

TEST_F(FrameOrderTest, TimeAdvancesByTheFrameTime) {
    LoadEmpty();
    Step(120);
    EXPECT_EQ(Time::frameCount(), 120);
    // 120 frames of 1/60 s make 2.0 s. The tolerance is finer than a float can resolve near 2, so
    // the clock has to be kept in double.
    EXPECT_NEAR(Time::timeAsDouble(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), kFrame);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace hf::testing
