// The gun inventory and the level display of the menu.
#include <gtest/gtest.h>

#include "game/progression/GunVaribles.h"
#include "game/progression/Inventory.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressionFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace hf::testing {
namespace {

class InventoryTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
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
    for (int n = 0; n < 5; ++n) i.NextItem_();
    EXPECT_EQ(i.primary_index, 2) << "next on the last keeps the last";
    EXPECT_EQ(i.item_number->text, "3/3");
    EXPECT_EQ(i.damage_text->text, "30");
    i.SecondaryButton_();
    EXPECT_EQ(i.item_number->text, "1/2");
    EXPECT_EQ(i.gun_name->text, "Gun 3");
    i.PrimaryButton_();
    EXPECT_EQ(i.primary_index, 2) << "switching tabs keeps each tab's place";
    EXPECT_TRUE(i.primary->activeSelf());
    EXPECT_TRUE(i.secondary->activeSelf()) << "each tab always shows one gun";
}

TEST_F(InventoryTest, AGunIsBoughtWithItsCoinsThenEquippedAndTheCaptionFollows) {
    Inventory& i = Open(150);
    i.NextItem_();  // gun 1, 100 coins
    EXPECT_FALSE(i.bought);
    EXPECT_TRUE(i.buyPanel->activeSelf());
    EXPECT_FALSE(i.equipPanel->activeSelf());
    i.EquipItem_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::primary), 0) << "a gun not owned is not equipped";
    i.NextItem_();  // gun 2, 200 coins: too dear
    i.BuyItem_();
    EXPECT_EQ(i.currency->coins, 150);
    EXPECT_FALSE(i.bought);
    i.PreviousItem_();
    i.BuyItem_();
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
    LogCapture log;
    Inventory& i = Open(0);
    EXPECT_EQ(i.primary_index, 0);
    EXPECT_EQ(i.gun_name->text, "Gun 0");
    EXPECT_TRUE(log.Contains("Stored primary gun 40 is not in the list", LogLevel::Warning));
}

TEST_F(InventoryTest, TheLevelFollowsExperienceBandsAndIsStoredForTheMapLocks) {
    struct Case {
        int32_t xp;
        int32_t initial;
        int32_t level;
    };
    const std::vector<int32_t> stages = {0, 50, 150, 300};
    for (const Case c : {Case{100, 0, 1}, Case{150, 0, 0}, Case{150, 2, 2}, Case{10, 3, 0}, Case{5000, 0, 3}}) {
        PlayerPrefs::SetInt(prefs::xp, c.xp);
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
        EXPECT_EQ(shown->level, c.level) << c.xp << " from " << c.initial;
        EXPECT_EQ(shown->level_text->text, std::to_string(c.level + 1));
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::level), c.level);
        if (c.xp == 100) {
            EXPECT_FLOAT_EQ(shown->levelSlider->maxValue(), 100.0f);
            EXPECT_FLOAT_EQ(shown->levelSlider->value(), 50.0f);
        }
    }
}

}  // namespace
}  // namespace hf::testing
