/*
 * Plays a whole HUD sequence through one controller: a top bar slides in, then a panel fades in
 * and out again. Two bools drive it, and the states without a condition on their way out hand over
 * to idle once they have played. Since idle animates nothing, the bar and the panel must keep what
 * the earlier states left them with.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/Animation.h"
#include "platform/ui/CanvasGroup.h"

namespace hf::testing {
namespace {

// The HUD controller of the usage sketch in Animation.h.
std::shared_ptr<const AnimatorController> Hud() {
    return AnimatorController::Builder()
        .State("wait", 1.0f).Loop().Hide("Top")
        .State("start", 0.5f).Show("Top").Move("Top", {0, 200, 0}, {0, 0, 0}, 0.0f, 0.5f, Easing::EaseOut)
        .State("idle", 1.0f).Loop()
        .State("revive", 0.3f).Show("Revive").Fade("Revive", 0.0f, 1.0f, 0.0f, 0.3f)
        .State("revived", 0.3f).FadeTo("Revive", 0.0f, 0.0f, 0.3f).Hide("Revive", 0.3f)
        .Transition("wait", "start").OnBool("start", true)
        .Transition("start", "idle")
        .Transition("idle", "revive").OnBool("revive", true)
        .Transition("revive", "revived").OnBool("revive", false)
        .Transition("revived", "idle")
        .Build();
}

class HudFlowTest : public AnimFixture {};

TEST_F(HudFlowTest, StartShowsTheTopBarAndReviveFadesItsPanelInAndOut) {
    Animator* hud = nullptr;
    CanvasGroup* revive = nullptr;
    Load([&](Scene& s) {
        hud = &Animated(s, Hud(), {"Top", "Revive"}, "HUD");
        revive = &Child(*hud, "Revive").gameObject().AddComponent<CanvasGroup>();
        // The "wait" state hides only "Top", so the panel has to start inactive by hand.
        Child(*hud, "Revive").gameObject().SetActive(false);
    });
    GameObject& top = Child(*hud, "Top").gameObject();
    GameObject& panel = Child(*hud, "Revive").gameObject();
    Step(10);
    EXPECT_FALSE(top.activeSelf());

    hud->SetBool("start", true);
    Step(40);  // the half-second slide has played and the HUD rests
    EXPECT_EQ(hud->currentStateName(), "idle");
    EXPECT_TRUE(top.activeSelf());
    EXPECT_NEAR(top.transform().localPosition().y, 0.0f, 1e-4f);

    hud->SetBool("revive", true);
    Step(10);  // 0.15 s into the 0.3 s fade
    EXPECT_TRUE(panel.activeSelf());
    // One frame enters the state and nine play 0.15 s, half of the fade. A frame changes alpha by
    // about 0.056, so the tolerance of 0.02 catches a slip of a single frame.
    EXPECT_NEAR(revive->alpha, 0.5f, 0.02f);
    Step(30);
    // The fade ended long ago, but "revive" does not loop and leaves only when the bool turns
    // false, so it holds its end value.
    EXPECT_NEAR(revive->alpha, 1.0f, 1e-5f);

    hud->SetBool("revive", false);
    Step(10);  // fading out from where it was
    EXPECT_NEAR(revive->alpha, 0.5f, 0.02f);
    // Still active halfway through, because the hide is not due yet.
    EXPECT_TRUE(panel.activeSelf());
    Step(30);
    EXPECT_EQ(hud->currentStateName(), "idle");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_NEAR(revive->alpha, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace hf::testing
