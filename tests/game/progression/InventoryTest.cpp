// The gun inventory and the level display of the menu.
#include <gtest/gtest.h>

#include "game/progression/Currency.h"
#include "game/progression/GunVaribles.h"
#include "game/progression/Inventory.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressionFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace hf::testing {
namespace {

// Builds the inventory and level screens in code, with numbers simple enough to trace by hand.
class InventoryTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
    // Guns are numbered straight through both groups. With the default sizes guns 0 to 2 are
    // primary and 3 and 4 secondary, so the first secondary gun is called "Gun 3". Gun i does 10 *
    // (i + 1) damage and costs 100 * i coins.
    Inventory& Open(int32_t coins, int primaries = 3, int secondaries = 2) {
        Load([&](Scene& s) {
            auto& cur = s.CreateGameObject("Currency").AddComponent<Currency>();
            cur.UseCharts(charts);
            Canvas& canvas = UiBuilder::CreateCanvas(s, "Screen");
            inv = &s.CreateGameObject("Inventory").AddComponent<Inventory>();
            for (int i = 0; i < primaries + secondaries; ++i) {
                GameObject& gun = s.CreateGameObject("Gun" + std::to_string(i));
                auto& v = gun.AddComponent<GunVaribles>();
                v.gun_name = "Gun " + std::to_string(i);
                v.damage = 10 * (i + 1);
                v.price = 100 * i;
                (i < primaries ? inv->primaryGroup : inv->secondaryGroup).push_back(gun);
            }
            inv->currency = cur;
            inv->gun_name = UiBuilder::CreateText(canvas, "Name", "");
            inv->item_number = UiBuilder::CreateText(canvas, "Counter", "");
            inv->equip_button_text = UiBuilder::CreateText(canvas, "Equip", "");
            inv->damage_text = UiBuilder::CreateText(canvas, "Damage", "");
            inv->buyPanel = s.CreateGameObject("BuyPanel");
            inv->equipPanel = s.CreateGameObject("EquipPanel");
        }, "inventory" + std::to_string(++opened));
        Step();
        // Saved after the first step, so the screen is already running when the coins arrive;
        // BuyItem_ sees them through the shared Currency.
        inv->currency->SaveCoins(coins);
        return *inv;
    }
    Inventory* inv = nullptr;
    int opened = 0;
};

TEST_F(InventoryTest, BothTabsStartAtTheirFirstGunAndStepWithinTheirBounds) {
    Inventory& i = Open(0);
    EXPECT_EQ(i.item_number->text, "1/3");
    EXPECT_EQ(i.gun_name->text, "Gun 0");
    i.PreviousItem_();
    EXPECT_EQ(i.primary_index, 0) << "previous on the first keeps the first";
    // Five steps in a list of three guns: the index stops at 2 and does not wrap around to the
    // first.
    for (int n = 0; n < 5; ++n) i.NextItem_();
    EXPECT_EQ(i.primary_index, 2) << "next on the last keeps the last";
    EXPECT_EQ(i.item_number->text, "3/3");
    EXPECT_EQ(i.damage_text->text, "30");
    i.SecondaryButton_();
    // The counter uses the size of the open tab and starts at 1, so the first of two secondary
    // guns reads 1/2.
    EXPECT_EQ(i.item_number->text, "1/2");
    EXPECT_EQ(i.gun_name->text, "Gun 3");
    i.PrimaryButton_();
    EXPECT_EQ(i.primary_index, 2) << "switching tabs keeps each tab's place";
    EXPECT_TRUE(i.primary->activeSelf());
    // The hidden tab's gun stays active as well, so code that switches tabs must not deactivate
    // it.
    EXPECT_TRUE(i.secondary->activeSelf()) << "each tab always shows one gun";
}

TEST_F(InventoryTest, AGunIsBoughtWithItsCoinsThenEquippedAndTheCaptionFollows) {
    Inventory& i = Open(150);
    i.NextItem_();  // gun 1, 100 coins
    EXPECT_FALSE(i.bought);
    EXPECT_TRUE(i.buyPanel->activeSelf());
    EXPECT_FALSE(i.equipPanel->activeSelf());
    // Tried while the gun is still unowned. The stored index stays 0, which is also what a missing
    // key reads as.
    i.EquipItem_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::primary), 0) << "a gun not owned is not equipped";
    i.NextItem_();  // gun 2, 200 coins: too dear
    // 200 coins are asked for and 150 are there, so neither the balance nor the ownership changes.
    i.BuyItem_();
    EXPECT_EQ(i.currency->coins, 150);
    EXPECT_FALSE(i.bought);
    i.PreviousItem_();
    i.BuyItem_();
    // 150 - 100 leaves 50. Buying alone does not equip the gun: the caption still offers to equip
    // it until EquipItem_ stores the index.
    EXPECT_EQ(i.currency->coins, 50);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::PrimaryGunKey(1)), 1);
    EXPECT_TRUE(i.equipPanel->activeSelf());
    EXPECT_EQ(i.equip_button_text->text, i.equip_string);
    i.EquipItem_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::primary), 1);
    EXPECT_EQ(i.equip_button_text->text, i.equipped_string);
    i.SecondaryButton_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::secondary), 0) << "equipping one tab leaves the other";
}

TEST_F(InventoryTest, AStoredIndexPastTheListShowsTheFirstGun) {
    PlayerPrefs::SetInt(prefs::primary, 40);
    // The stored index is checked while the scene opens, so the capture has to start before Open.
    LogCapture log;
    Inventory& i = Open(0);
    EXPECT_EQ(i.primary_index, 0);
    EXPECT_EQ(i.gun_name->text, "Gun 0");
    EXPECT_TRUE(log.Contains("Stored primary gun 40 is not in the list", LogLevel::Warning));
}

// Each case writes experience and stored level, opens a scene and reads back what PlayerLevel made
// of them. The level is zero-based in the component but stored and shown one higher, which lets a
// stored 0 mean that nothing was stored.
TEST_F(InventoryTest, TheLevelFollowsExperienceBandsAndIsStoredForTheMapLocks) {
    struct Case {
        int32_t xp;
        int32_t stored;   // "level" before the menu (0: never stored)
        int32_t initial;  // the scene's starting level
        int32_t level;    // zero-based level shown
    };
    // Each stage is the experience at which a level begins. 100 lies between 50 and 150 and so
    // gives index 1, shown as level 2. Exactly 150 belongs to neither band, and there the stored
    // level or the scene's own decides.
    const std::vector<int32_t> stages = {0, 50, 150, 300};
    const Case cases[] = {
        {100, 0, 0, 1},
        {150, 0, 0, 0},   // on a threshold with nothing stored: the scene's level
        {150, 0, 2, 2},
        {150, 2, 0, 1},   // on a threshold: the level the player last saw
        {10, 3, 0, 0},    // an edited store that runs ahead of the experience follows the experience
        {5000, 4, 0, 3},  // past the last stage: the last level
    };
    for (const Case c : cases) {
        PlayerPrefs::SetInt(prefs::xp, c.xp);
        PlayerPrefs::SetInt(prefs::level, c.stored);
        PlayerLevel* shown = nullptr;
        Load([&](Scene& s) {
            Canvas& canvas = UiBuilder::CreateCanvas(s, "Screen");
            shown = &s.CreateGameObject("Level").AddComponent<PlayerLevel>();
            shown->levelStages = stages;
            shown->level = c.initial;
            shown->level_text = UiBuilder::CreateText(canvas, "Level", "");
            shown->levelSlider = UiBuilder::CreateSlider(canvas, "Bar", 0.0f, 1.0f, 0.0f);
        }, "level" + std::to_string(++opened));
        Step();
        EXPECT_EQ(shown->level, c.level) << c.xp << " from " << c.stored << "/" << c.initial;
        EXPECT_EQ(shown->level_text->text, std::to_string(c.level + 1));
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::level), c.level + 1) << "the level the player sees";
        // Correcting or first storing a level is not a gain, even when the stored number changes.
        EXPECT_EQ(shown->levelsGained, 0) << "no level was gained";
        if (c.xp == 100) {
            // The bar covers the current band alone: from 50 to 150 it is 100 wide, and 100
            // experience stands 50 into it.
            EXPECT_FLOAT_EQ(shown->levelSlider->maxValue(), 100.0f);
            EXPECT_FLOAT_EQ(shown->levelSlider->value(), 50.0f);
        }
    }
}

// The visits form one story. Each scene finds the level and the balances the one before it stored,
// so the order of the rows matters.
TEST_F(InventoryTest, AGainedLevelPaysTheLevelsPrizesOnceAndAFirstVisitPaysNothing) {
    struct Visit {
        int32_t xp;
        // A running total, not the amount paid on this visit.
        int32_t coins;  // balance after the visit
        int32_t gems;
        int32_t gained;
    };
    // Stages 0/50/150/300; the prizes of levels 2, 3 and 4.
    const Visit visits[] = {
        {40, 0, 0, 0},     // first visit: level 1 stored, nothing paid
        {40, 0, 0, 0},
        {100, 10, 1, 1},   // level 2
        {120, 10, 1, 0},   // the same level again pays nothing
        {400, 80, 6, 2},   // levels 3 and 4 at once
        {900, 80, 6, 0},
    };
    // Makes the first row a true first visit, where the level is stored but earns no prize.
    PlayerPrefs::DeleteKey(prefs::level);
    for (const Visit v : visits) {
        SCOPED_TRACE(v.xp);
        PlayerPrefs::SetInt(prefs::xp, v.xp);
        PlayerLevel* shown = nullptr;
        Load([&](Scene& s) {
            auto& cur = s.CreateGameObject("Currency").AddComponent<Currency>();
            cur.UseCharts(charts);
            Canvas& canvas = UiBuilder::CreateCanvas(s, "Screen");
            shown = &s.CreateGameObject("Level").AddComponent<PlayerLevel>();
            shown->levelStages = {0, 50, 150, 300};
            // Indexed by the zero-based level. The first entry is empty because level 1 is where a
            // player starts; the second is the prize for reaching level 2, 10 coins and 1 gem.
            shown->prizes = {{}, {10, 1, 0, 0}, {30, 2, 0, 0}, {40, 3, 0, 0}};
            shown->currency = cur;
            shown->prizePanel = s.CreateGameObject("Prize");
            shown->prize_text = UiBuilder::CreateText(canvas, "PrizeText", "");
        }, "prize" + std::to_string(++opened));
        Step();
        // From level 2 to level 4 is two levels. Both prizes are paid, 30 + 40 coins and 2 + 3
        // gems, which takes the totals from 10 and 1 to 80 and 6.
        EXPECT_EQ(shown->levelsGained, v.gained);
        EXPECT_EQ(shown->prizePanel->activeSelf(), v.gained > 0);
        EXPECT_EQ(shown->currency->coins, v.coins);
        EXPECT_EQ(shown->currency->gems, v.gems);
        // Several levels gained at once share a single message with the highest level and the
        // summed prizes.
        if (v.gained == 2) {
            EXPECT_EQ(shown->prize_text->text, "LEVEL 4!  +70 coins  +5 gems");
        }
    }
}

}  // namespace
}  // namespace hf::testing
