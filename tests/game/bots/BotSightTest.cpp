// Acquisition by level rays, target choice, being blinded, and turning toward the target.
#include <gtest/gtest.h>

#include <map>

#include "game/bots/BotCombatFixture.h"

namespace hf::testing {
namespace {

class BotSightTest : public BotCombatFixture {};

// What stands between a red bot at the origin and a candidate 10 units away along +X.
struct SightCase {
    // Printed with a failed expectation to tell which row broke.
    const char* name;
    const char* candidateTag;
    const char* between;  // tag of a volume at x = 5, or "" for nothing, "Wall" for a solid wall
    int betweenLayer;
    bool seen;
};

class Acquisition : public BotSightTest, public ::testing::WithParamInterface<SightCase> {};

// The candidate is the only entry in the target list, so whatever stands in between can block or
// pass the ray but cannot be chosen itself. That is why the row behind another blue still expects
// the candidate.
TEST_P(Acquisition, ABotTakesATargetOnlyWithADirectRayToAnOpponent) {
    const SightCase& c = GetParam();
    Arena();
    std::vector<Ref<GameObject>> targets;
    GameObject& candidate = Volume({10.0f, 0.0f, 0.0f}, c.candidateTag);
    targets.emplace_back(candidate);
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    // Converted to a string because comparing two character pointers would compare addresses. The
    // next branch reads the first character, which is the terminator when nothing stands in
    // between.
    if (std::string(c.between) == "Wall") {
        Wall({5.0f, 0.0f, 0.0f});
    } else if (*c.between) {
        Volume({5.0f, 0.0f, 0.0f}, c.between, c.betweenLayer);
    }
    Step();  // the ray manager starts, the physics world syncs
    b.bot->CheckForEnemy();
    EXPECT_EQ(b.bot->attack, c.seen) << c.name;
    // For the unseen rows this asks only that the target is not the candidate.
    EXPECT_EQ(b.bot->targetEnemy.Get() == &candidate, c.seen) << c.name;
    EXPECT_NEAR(b.eyes->ray.direction.x, 1.0f, 1e-4f) << "the ray runs level toward the candidate";
    EXPECT_NEAR(b.eyes->ray.direction.y, 0.0f, 1e-4f);
}

// The rows vary one thing at a time: what blocks the ray, then which tag the candidate carries. A
// teammate blocks like a wall, while another opponent or an aim-assist volume on its own layer
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Acquisition,
    ::testing::Values(SightCase{"clear line", "Blue", "", 0, true},
                      SightCase{"a wall in between", "Blue", "Wall", 0, false},
                      SightCase{"a teammate in between", "Blue", "Red", 0, false},
                      SightCase{"behind another blue", "Blue", "Blue", 0, true},
                      SightCase{"an aim-assist volume in between", "Blue", "Assistor", BotCombatFixture::kAssistorLayer, true},
                      SightCase{"the player is an opponent of red bots", "Player", "", 0, true},
                      SightCase{"a candidate of its own side", "Red", "", 0, false}));

// The bot must first hold a target, or the later loss would prove nothing. The wall is removed
// again before the inactive check, so the clear line leaves inactivity as the reason for the empty
// list.
TEST_F(BotSightTest, NothingInSightDropsTheTargetAndAnInactiveBotSeesNothing) {
    Arena();
    std::vector<Ref<GameObject>> targets;
    GameObject& blue = Volume({10.0f, 0.0f, 0.0f}, "Blue");
    targets.emplace_back(blue);
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    Step();
    b.bot->CheckForEnemy();
    ASSERT_TRUE(b.bot->attack);
    Wall({5.0f, 0.0f, 0.0f});
    // The new wall has to reach the physics world before a ray can hit it, hence a frame before
    // the re-check.
    Step();
    b.bot->CheckTarget();
    EXPECT_FALSE(b.bot->attack) << "a failed re-check drops the target";
    b.bot->active = false;
    b.bot->CheckAvaibleEnemies();
    scene().Destroy(*scene().Find("Wall"));
    Step();
    b.bot->CheckForEnemy();
    EXPECT_TRUE(b.bot->targetEnemies.empty()) << "an inactive bot finds nobody";
}

TEST_F(BotSightTest, EachOfThreeOpponentsInSightIsChosenAboutAThirdOfTheTime) {
    Arena();
    std::vector<Ref<GameObject>> targets;
    // The three lie on different bearings at about 10 units (the last at 10.4), so none hides
    // another from the bot.
    for (const Vector3& p : {Vector3(10, 0, 0), Vector3(0, 0, 10), Vector3(-10, 0, -3)}) {
        targets.emplace_back(Volume(p, "Blue"));
    }
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    Step();
    std::map<GameObject*, int> chosen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // Cleared before each draw so that the call chooses afresh instead of meeting a bot that
        // is already attacking.
        b.bot->attack = false;
        b.bot->CheckForEnemy();
        ASSERT_EQ(b.bot->targetEnemies.size(), 3u);
        chosen[b.bot->targetEnemy.Get()] += 1;
    }
    ASSERT_EQ(chosen.size(), 3u);
    // A fair choice gives about 1000 of 3000 draws to each. The tolerance of 0.03 accepts 910 to
    // 1090, roughly three and a half standard deviations, so a real bias shows while ordinary
    // scatter passes.
    for (const auto& [target, n] : chosen) EXPECT_NEAR(static_cast<double>(n) / kDraws, 1.0 / 3.0, 0.03);
}

TEST_F(BotSightTest, ARoamingBotChecksEveryCheckDelayAndFacesLocalYaw180) {
    Arena();
    std::vector<Ref<GameObject>> targets;
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    b.bot->checkDelay = 0.5f;
    b.bot->rotSpeed = 5.0f;
    Step();
    GameObject& blue = Volume({0.0f, 0.0f, 12.0f}, "Blue");
    // The bot was given the address of this list, so an opponent added after its creation is still
    // found. The list must therefore outlive the bot's frames.
    targets.emplace_back(blue);
    // Restarts the wait, because the frame stepped above has already counted toward it. The
    // 120-frame cap below only ends the loop if no check ever succeeds.
    b.bot->checkTime = 0.0f;
    int frames = 0;
    while (!b.bot->attack && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(b.bot->attack);
    // 0.5 s of frames accumulate, then the next frame checks (one frame of float slack).
    EXPECT_GE(frames, Seconds(0.5f));
    EXPECT_LE(frames, Seconds(0.5f) + 2);
    b.bot->StopAttack();
    targets.clear();
    // Puts the next check far beyond the 3 s that follow, leaving only the turn back to the
    // resting yaw.
    b.bot->checkDelay = 1000.0f;
    Step(Seconds(3.0f));
    EXPECT_NEAR(b.bot->transform().localEulerAngles().y, 180.0f, 0.5f);
}

TEST_F(BotSightTest, ATargetTurnsTheBodySoItsBackFacesAwayFromTheTarget) {
    Arena();
    std::vector<Ref<GameObject>> targets;
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    GameObject& blue = Volume({10.0f, 0.0f, 0.0f}, "Blue");
    // The target is set by hand and the list is empty, so a check during the turn would find
    // nobody and could drop it. The long delay keeps checks out of the 3 s.
    b.bot->checkDelay = 1000.0f;
    b.bot->rotSpeed = 5.0f;
    b.bot->targetEnemy = &blue;
    b.bot->attack = true;
    Step(Seconds(3.0f));
    // The target lies at bearing 90; the figure looks along the body's backward axis.
    EXPECT_NEAR(b.bot->targetRot, 270.0f, 0.5f);
    // Bearing 90 plus 180 gives yaw 270, where forward points along -X. Its negation is +X,
    // straight at the target.
    const Vector3 back = -b.bot->transform().forward();
    EXPECT_NEAR(back.x, 1.0f, 0.01f);
    EXPECT_NEAR(back.z, 0.0f, 0.02f);
}

// Time runs 2.0 + 2.8 = 4.8 s, still blind, then 5.3 s, past the end. Had the second call at 2 s
// restarted the blindness, it would last until 7 s and the final checks would fail. The short
// check delay fits a new check into the last 0.3 s.
TEST_F(BotSightTest, ABlindBotTakesNoTargetForFiveSecondsFromTheFirstBlinding) {
    Arena();
    std::vector<Ref<GameObject>> targets;
    targets.emplace_back(Volume({10.0f, 0.0f, 0.0f}, "Blue"));
    CombatBot b = Bot(Vec3::zero, "Red", &targets);
    b.bot->checkDelay = 0.1f;
    Step();
    b.bot->BlindSkill(false);
    Step(Seconds(2.0f));
    b.bot->BlindSkill(false);  // does not extend the first one
    Step(Seconds(2.8f));
    EXPECT_TRUE(b.bot->isBlind);
    EXPECT_FALSE(b.bot->attack);
    Step(Seconds(0.5f));
    EXPECT_FALSE(b.bot->isBlind);
    EXPECT_TRUE(b.bot->attack) << "sight returns once the first blinding is over";
}

}  // namespace
}  // namespace hf::testing
