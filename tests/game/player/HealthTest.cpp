/*
 * Checks how a body with 10 health loses and regains it and what its listeners are told. SetUp
 * records every damage, heal and death event in the fixture's lists, so the tests compare reported
 * amounts as well as the health left. Reports give what really changed after clamping, except that
 * Kill() reports the full 10.
 */
#include "game/player/Health.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class HealthTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this](Scene& s) {
            health = &s.CreateGameObject("body").AddComponent<Health>();
            health->onDamaged.push_back([this](float amount, GameObject*) { damaged.push_back(amount); });
            health->onHealed.push_back([this](float amount) { healed.push_back(amount); });
            health->onDie.push_back([this] { ++deaths; });
        });
        // Lets Health start, which fills it to its maximum before a test acts on it.
        Step();
    }
    Health* health = nullptr;
    std::vector<float> damaged;
    std::vector<float> healed;
    int deaths = 0;
};

struct DamageCase {
    const char* what;
    float damage;
    float left;
    std::vector<float> reported;
    int deaths;
};

TEST_F(HealthTest, DamageIsClampedAndReportsWhatWasLost) {
    // The deadly case must stay last, because the loop ends after a death. There, 25 damage
    // against 10 health reports 10, while zero and negative damage report nothing.
    const DamageCase cases[] = {
        {"a scratch", 3.0f, 7.0f, {3.0f}, 0},
        {"nothing", 0.0f, 10.0f, {}, 0},
        {"a negative hit cannot heal past the top", -5.0f, 10.0f, {}, 0},
        {"more than is left", 25.0f, 0.0f, {10.0f}, 1},
    };
    for (const DamageCase& c : cases) {
        Step();
        damaged.clear();
        deaths = 0;
        health->Start();  // back to full
        health->TakeDamage(c.damage, nullptr);
        EXPECT_FLOAT_EQ(health->currentHealth(), c.left) << c.what;
        EXPECT_EQ(damaged, c.reported) << c.what;
        EXPECT_EQ(deaths, c.deaths) << c.what;
        if (c.deaths) break;  // dies once per life; the last case
    }
}

TEST_F(HealthTest, DeathIsRaisedOnceWhateverFollows) {
    health->TakeDamage(6.0f, nullptr);
    health->Kill();
    health->TakeDamage(6.0f, nullptr);
    health->Kill();
    EXPECT_EQ(deaths, 1);
    // The first hit leaves 4, yet Kill() reports 10 both times. The hit between them finds no
    // health left and adds no entry.
    EXPECT_EQ(damaged, (std::vector<float>{6.0f, 10.0f, 10.0f}));
    EXPECT_TRUE(health->isDead());
}

TEST_F(HealthTest, AnInvincibleBodyTakesNothing) {
    health->invincible = true;
    health->TakeDamage(6.0f, nullptr);
    health->Kill();
    EXPECT_FLOAT_EQ(health->currentHealth(), 10.0f);
    EXPECT_TRUE(damaged.empty());
    EXPECT_EQ(deaths, 0);
}

TEST_F(HealthTest, HealingStopsAtTheMaximumAndTheCriticalRatioIsReported) {
    health->TakeDamage(8.0f, nullptr);
    EXPECT_TRUE(health->IsCritical());
    health->Heal(5.0f);
    health->Heal(5.0f);
    // From 2 left, the first heal reaches 7, and the second has room for just 3 of its 5.
    EXPECT_EQ(healed, (std::vector<float>{5.0f, 3.0f}));
    EXPECT_FLOAT_EQ(health->GetRatio(), 1.0f);
    EXPECT_FALSE(health->IsCritical());
}

}  // namespace
}  // namespace hf::testing
