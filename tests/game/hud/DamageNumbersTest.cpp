// Floating damage numbers: one collects the player's hits until its time is up, its colour
// follows the total by band, and a kill marks it for good.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/hud/DamageEffectManager.h"
#include "game/hud/DamageTextEffect.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class DamageNumbersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this](Scene& s) {
            GameObject& area = s.CreateGameObject("Numbers");
            manager = &area.AddComponent<DamageEffectManager>();
            manager->spawnParent = &area;
            // The manager builds each number from this recipe, so every new one gets its own text
            // and animator. Equal time bounds leave one possible lifetime of one second, which
            // makes the window tests exact.
            manager->effect = Prefab{"Number", [](GameObject& root) {
                                         auto& n = root.AddComponent<DamageTextEffect>();
                                         n.text = &root.AddComponent<Text>();
                                         n.timeMin = 1.0f;
                                         n.timeMax = 1.0f;
                                         n.anim = &root.AddComponent<Animator>(
                                             AnimatorController::Builder().Bool("close").State("shown", 1.0f).Loop().Build());
                                     }};
        });
        Step();
    }

    // AddDamage takes no argument and reads the amount from latestDamage, so the field must be set
    // first.
    void Hit(int damage) {
        manager->latestDamage = damage;
        manager->AddDamage();
    }
    // Valid once a hit has created a number. A later hit may replace the active number, so tests
    // that compare two of them keep a pointer to the first.
    DamageTextEffect& Number() { return *manager->activeEffect; }
    Color Shown() { return Number().text->color; }

    DamageEffectManager* manager = nullptr;
};

TEST_F(DamageNumbersTest, HitsWithinTheWindowAddUpInOneNumber) {
    Hit(10);
    DamageTextEffect* first = &Number();
    Hit(15);
    Hit(20);
    // The same object proves that the hits were collected: 10 + 15 + 20 shows as "-45" in one
    // number instead of three.
    EXPECT_EQ(&Number(), first);
    EXPECT_EQ(Number().text->text, "-45");
}

TEST_F(DamageNumbersTest, TheHitAfterTheWindowStartsANewNumberAndTheOldOneCloses) {
    Hit(10);
    DamageTextEffect* first = &Number();
    // 1.05 s is 63 frames, three past the lifetime, which leaves room for rounding at the
    // boundary.
    Step(static_cast<int>(std::lround(1.05 / kFrame)));
    // The manager is told that the next hit needs a new number, while the old one still exists to
    // play its closing animation.
    EXPECT_TRUE(manager->new_);
    EXPECT_TRUE(first->anim->GetBool("close"));
    Hit(7);
    EXPECT_NE(&Number(), first);
    EXPECT_EQ(Number().text->text, "-7");
}

TEST_F(DamageNumbersTest, ANumberDriftsAtLeastTheBaseRangeAwayOnBothAxes) {
    Hit(10);
    const Vector3 start = Number().transform().position();
    const Vector3 target = Number().target();
    // The distance is taken without its sign because a number may drift either way on each axis.
    // The small allowance covers float rounding.
    EXPECT_GE(std::fabs(target.x - start.x), Number().baseRange - 1e-3f);
    EXPECT_GE(std::fabs(target.y - start.y), Number().baseRange - 1e-3f);
    Step(10);
    // The position moves toward the target over several frames, so after ten it must be nearer
    // than at the start.
    EXPECT_LT(Vec3::Distance(Number().transform().position(), target), Vec3::Distance(start, target));
}

TEST_F(DamageNumbersTest, AKillingHitShowsItsNumberInTheKillColourForGood) {
    Hit(30);
    manager->KilledEnemy();
    EXPECT_EQ(Shown(), Number().killColor);
    // The total is now 230, well into the critical band, so without the kill mark this hit would
    // recolour the number.
    Hit(200);
    EXPECT_EQ(Shown(), Number().killColor);
}

TEST_F(DamageNumbersTest, AKillWithoutANumberDoesNothing) {
    manager->KilledEnemy();
    // No number is created just to carry the kill colour.
    EXPECT_FALSE(manager->activeEffect);
}

// A damage total and the colour band it must lead to.
struct BandCase {
    int total;
    const char* expected;  // "base", "med", "crit", or "same" (the colour it had)
};

// Takes the scene and helpers from the fixture above and adds the parameter, so the bands are
// tested on a number spawned the usual way.
class DamageBandTest : public DamageNumbersTest, public ::testing::WithParamInterface<BandCase> {};

// With medValue 50 and critValue 100, a total equal to a threshold keeps the colour it had.
TEST_P(DamageBandTest, TheColourFollowsTheTotalsBand) {
    // This hit serves to spawn a number. Its total is overwritten below, which tests the banding
    // apart from the adding.
    Hit(1);
    DamageTextEffect& n = Number();
    ASSERT_EQ(n.medValue, 50);
    ASSERT_EQ(n.critValue, 100);
    // A colour unlike those of the bands. If it survives UpdateText, the total chose no band,
    // which is what "same" expects.
    const Color marker{0.1f, 0.2f, 0.3f, 1.0f};
    n.text->color = marker;
    n.value = GetParam().total;
    n.UpdateText();
    const std::string band = GetParam().expected;
    const Color want = band == "base" ? n.baseColor : band == "med" ? n.medColor : band == "crit" ? n.critColor : marker;
    EXPECT_EQ(Shown(), want);
}

// The totals sit on and next to both thresholds, where a change from "greater" to "greater or
// equal" would show.
INSTANTIATE_TEST_SUITE_P(Totals, DamageBandTest,
                         ::testing::Values(BandCase{49, "base"}, BandCase{50, "same"}, BandCase{51, "med"},
                                           BandCase{100, "same"}, BandCase{101, "crit"}),
                         [](const auto& info) { return "Total" + std::to_string(info.param.total); });

TEST_F(DamageNumbersTest, TheDynamicColourComesFromFiftyOverTheTotal) {
    // The first channel agrees with whole-number division: 50 / 20 is 2, times 250 is 500, and a
    // byte keeps 500 - 256 = 244. For 60 the quotient is 0, and a total of 0 gives the same colour
    // without a division.
    EXPECT_EQ(DamageTextEffect::DynamicColor(20), Color::FromBytes(244, 250, 250, 100));
    EXPECT_EQ(DamageTextEffect::DynamicColor(60), Color::FromBytes(0, 250, 250, 100));
    EXPECT_EQ(DamageTextEffect::DynamicColor(0), Color::FromBytes(0, 250, 250, 100));
    Hit(20);
    Number().allowDynamicColor = true;
    Number().UpdateText();
    EXPECT_EQ(Shown(), Color::FromBytes(244, 250, 250, 100));
    // The dynamic colour also replaces the number's critical colour, so the two stay equal
    // afterwards.
    EXPECT_EQ(Number().critColor, Color::FromBytes(244, 250, 250, 100));
}

}  // namespace
}  // namespace hf::testing
