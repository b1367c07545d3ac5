/*
 * Steps an engine frame by frame to check that F3 shows and hides the performance overlay, that
 * showing it switches the profiler on and hiding it puts the profiler back, and which text lines
 * the overlay gives. One object in the scene spends time under a named scope, so the profile has
 * something to list. Scripted keys and the profiler are static state shared by all tests, so the
 * fixture resets them around each one.
 */
#include "platform/ui/PerfOverlay.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Profiler.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UiContext.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Some measurable work under a named scope every frame.
class BusyWork : public Component {
public:
    void Update() override {
        HF_PROFILE_SCOPE("test overlay work");
        // Without volatile the compiler could drop the loop, and the scope would have next to
        // nothing to measure.
        volatile double x = 1.0;
        for (int i = 0; i < 2000; ++i) x = x * 1.0000001 + 0.5;
    }
};

class PerfOverlayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        Profiler::SetEnabled(false);
        engine().AddService<InputService>();
        overlay_ = &engine().AddService<PerfOverlay>();
        Load([](Scene& s) { s.CreateGameObject("Busy").AddComponent<BusyWork>(); });
    }
    void TearDown() override {
        ScriptedInput::Reset();
        EngineFixture::TearDown();
        // Comes after the base teardown, so these calls have the last word on the profiler state
        // the next test starts with.
        Profiler::SetEnabled(false);
        Profiler::Reset();
    }
    // The release gets no step of its own, so a tap costs exactly one frame, of length dt.
    void TapF3(double dt = kFrame) {
        ScriptedInput::Press(KeyCode::F3);
        engine().Step(dt);
        ScriptedInput::Release(KeyCode::F3);
    }
    int OverlayVertices() { return UiContext::BuildFrame(scene(), {1280.0f, 720.0f}, 1.0f / 60.0f)->TotalVtxCount; }

    PerfOverlay* overlay_ = nullptr;
};

TEST_F(PerfOverlayTest, F3ShowsAndHidesItAndOnlyShownDoesItDrawOrProfile) {
    Step(3);
    const int hiddenVertices = OverlayVertices();
    EXPECT_FALSE(overlay_->visible());
    EXPECT_EQ(overlay_->frameTimes().frames(), 0u) << "nothing recorded while off";
    TapF3();
    EXPECT_TRUE(overlay_->visible());
    EXPECT_TRUE(Profiler::enabled());
    EXPECT_GT(OverlayVertices(), hiddenVertices);
    Step(2);
    EXPECT_TRUE(overlay_->visible()) << "holding F3 does not toggle again";
    TapF3();
    EXPECT_FALSE(overlay_->visible());
    EXPECT_FALSE(Profiler::enabled()) << "the profiler goes back to how the run had it";
    EXPECT_EQ(OverlayVertices(), hiddenVertices);
}

TEST_F(PerfOverlayTest, ItShowsTheFrameTimesItWasGiven) {
    TapF3(0.010);
    engine().Step(0.030);
    engine().Step(0.020);
    const auto lines = overlay_->Lines();
    ASSERT_GE(lines.size(), 3u);
    // The frame of the tap counts too: (10 + 30 + 20) / 3 = 20 ms mean, and 1000 / 20 = 50 fps.
    EXPECT_EQ(lines[0], "50.0 fps");
    EXPECT_EQ(lines[1], "frame 20.00 ms mean, 30.00 ms worst");
    EXPECT_EQ(lines[2], "scopes: measuring...");
}

TEST_F(PerfOverlayTest, AfterASecondItListsTheCostliestScopesOfThatSecond) {
    TapF3();
    // At 60 fps these frames last just over a second, so the scope list has replaced
    // "measuring...".
    Step(61);
    const auto lines = overlay_->Lines();
    EXPECT_EQ(lines[0], "60.0 fps");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "scopes, ms a frame:");
    EXPECT_LE(lines.size(), 3u + PerfOverlay::kScopeLines);
    bool listed = false;
    for (const auto& line : lines) listed = listed || line.find("test overlay work") != std::string::npos;
    EXPECT_TRUE(listed);
}

TEST_F(PerfOverlayTest, ARunThatProfilesKeepsItsProfilerWhenTheOverlayCloses) {
    // Switched on before the overlay opens, the opposite of the first test: closing must restore
    // the earlier state, not simply switch the profiler off.
    Profiler::SetEnabled(true);
    TapF3();
    TapF3();
    EXPECT_FALSE(overlay_->visible());
    EXPECT_TRUE(Profiler::enabled());
}

}  // namespace
}  // namespace hf::testing
