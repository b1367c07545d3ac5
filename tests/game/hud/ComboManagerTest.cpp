// The combo counter of eliminations in quick succession.
#include "game/hud/ComboManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class ComboManagerTest : public EngineFixture {
protected:
    // Wires a combo with a three-second window and a pop to 1.6 times the size. The closing step
    // lets the manager start, and the tests rely on the panel being hidden from then on.
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this](Scene& s) {
            panel = &s.CreateGameObject("Combo");
            GameObject& label = s.CreateGameObject("Count", &panel->transform());
            combo = &s.CreateGameObject("Manager").AddComponent<ComboManager>();
            combo->text = &label.AddComponent<Text>();
            combo->textObj = &label.transform();
            combo->comboPanel = panel;
            combo->comboTime = 3.0f;
            combo->changeScale = 1.6f;
        });
        Step();
    }
    // Rounds to whole frames, since a quotient a hair under 120 would otherwise be cut to 119.
    void StepSeconds(double s) { Step(static_cast<int>(std::lround(s / kFrame))); }

    GameObject* panel = nullptr;
    ComboManager* combo = nullptr;
};

TEST_F(ComboManagerTest, StartsHidden) {
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ComboManagerTest, TwoKillsWithinTheWindowShowTwoThenAKillAfterItShowsNothing) {
    combo->NewKill();
    EXPECT_FALSE(panel->activeSelf());
    // The second kill comes at 2 s, inside the window that would close at 3 s. It moves the end to
    // 5 s, and the steps below reach 5.5 s.
    StepSeconds(2.0);
    combo->NewKill();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(combo->text->text, "2");
    EXPECT_FLOAT_EQ(combo->textObj->localScale().x, 1.6f);
    StepSeconds(1.0);
    // The label jumps to full scale at the kill and shrinks back over the following frames.
    EXPECT_LT(combo->textObj->localScale().x, 1.6f);
    StepSeconds(2.5);  // the window restarted at the second kill and is over now
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_FALSE(panel->activeSelf());
    combo->NewKill();
    EXPECT_EQ(combo->comboCount, 1);
    EXPECT_FALSE(panel->activeSelf());
}

// No time passes between the calls, so the reset and not an expired window clears the count and
// hides the panel.
TEST_F(ComboManagerTest, ThePlayersDeathResetsTheCombo) {
    combo->NewKill();
    combo->NewKill();
    combo->ResetCombos();
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace hf::testing
