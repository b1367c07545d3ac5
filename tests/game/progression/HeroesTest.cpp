// The hero screen: what a fresh install shows, buying with gems, upgrading to level 10, picking,
// stored values the roster does not know, and the stable sorting of the hero list.
#include <gtest/gtest.h>

#include "game/progression/AllHeroes.h"
#include "game/progression/HeroMenu.h"
#include "game/progression/HeroMenuTray.h"
#include "game/progression/HeroVariables.h"
#include "game/progression/Heroes.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/Roster.h"
#include "game/progression/SelectedHeroPanel.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace hf::testing {
namespace {

// Builds a hero screen in code from the roster in the content folder. Prices and damage are read
// from that roster, so the tests keep working when its numbers are tuned.
class HeroesTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Roster::Load(std::string(HEROFRONT_CONTENT_DIR) + "/" + Roster::kFileName, roster, error)) << error;
        // Without this tag the stored balances would not be decoded when a scene opens.
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
    // The hero screen of a menu with `gems` gems and `coins` coins.
    Heroes& Open(int32_t coins, int32_t gems) {
        // The parts are wired up inside the callback, before the first step, so the components
        // find their references when they start.
        Load([&](Scene& s) {
            auto& cur = s.CreateGameObject("Currency").AddComponent<Currency>();
            cur.UseCharts(charts);
            Canvas& canvas = UiBuilder::CreateCanvas(s, "Screen");
            GameObject& root = s.CreateGameObject("Heroes");
            heroes = &root.AddComponent<Heroes>();
            auto& tray = root.AddComponent<HeroMenuTray>();
            auto& panel = root.AddComponent<SelectedHeroPanel>();
            panel.name_text = UiBuilder::CreateText(canvas, "Picked", "");
            // The position in the roster is the hero's index everywhere: model, key and display
            // name are appended in the same order, and a different order would mix up the heroes.
            for (size_t i = 0; i < roster.heroes.size(); ++i) {
                GameObject& model = s.CreateGameObject("Hero" + std::to_string(i));
                model.AddComponent<HeroVariables>().Fill(static_cast<int32_t>(i), roster.heroes[i]);
                tray.heroes.push_back(model);
                heroes->heroKeys.push_back(roster.heroes[i].key);
                panel.name.push_back(roster.heroes[i].name);
            }
            tray.manager = *heroes;
            heroes->tray = tray;
            heroes->selectedHeroPanel = panel;
            heroes->currency = cur;
            heroes->upgradePrices = roster.upgradePrices;
            heroes->rarityNames = roster.rarityNames;
            heroes->level_text = UiBuilder::CreateText(canvas, "Level", "");
            heroes->name_text = UiBuilder::CreateText(canvas, "Name", "");
            heroes->damage_stat = UiBuilder::CreateText(canvas, "Damage", "");
            heroes->buyPrice_text = UiBuilder::CreateText(canvas, "BuyPrice", "");
            heroes->upgradePrice_text = UiBuilder::CreateText(canvas, "UpgradePrice", "");
            heroes->buyButton = s.CreateGameObject("Buy");
            heroes->pickButton = s.CreateGameObject("Pick");
            heroes->upgradeButton = s.CreateGameObject("Upgrade");
            // Counts the refreshes instead of drawing anything, so a test can tell whether a
            // purchase announced itself.
            heroes->updateCurrencies = [this] { ++balanceRefreshes; };
        }, "heroes" + std::to_string(++opened));
        Step();
        // The balances are saved after the screen has been shown, so the first display does not
        // reflect them yet. A test that looks at price colours calls ActivateHero once more.
        heroes->currency->SaveCoins(coins);
        heroes->currency->SaveGems(gems);
        return *heroes;
    }
    bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }

    Roster roster;
    // Set by Open to the screen built last.
    Heroes* heroes = nullptr;
    int balanceRefreshes = 0;
    // Gives each scene of a test its own name.
    int opened = 0;
};

// The store holds no hero keys at this point. Hero 0 counts as owned without a purchase, and the
// missing pick reads as 0, which makes it the picked hero.
TEST_F(HeroesTest, AFreshInstallShowsHeroZeroPickedAtLevelOne) {
    Heroes& h = Open(0, 0);
    EXPECT_EQ(h.index, 0);
    EXPECT_TRUE(h.bought);
    EXPECT_TRUE(h.picked);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroLevelKey(0)), 1) << "the level key is created when first shown";
    EXPECT_EQ(h.level_text->text, "1");
    EXPECT_FALSE(Shown(h.buyButton));
    EXPECT_FALSE(Shown(h.pickButton));
    EXPECT_TRUE(Shown(h.upgradeButton));
    // At level one no upgrade has been added yet, so the plain damage of the roster is shown.
    EXPECT_EQ(h.damage_stat->text, std::to_string(roster.heroes[0].damage));
}

TEST_F(HeroesTest, BuyingSpendsExactlyThePriceAndTooFewGemsBuyNothing) {
    const int32_t price = roster.heroes[1].price;
    // One gem short, the closest balance that must still be refused.
    Heroes& h = Open(0, price - 1);
    h.ActivateHero(1);
    EXPECT_FALSE(h.bought);
    EXPECT_TRUE(Shown(h.buyButton));
    EXPECT_EQ(h.buyPrice_text->color, h.disableColor);
    h.CheckBuyHero();
    EXPECT_EQ(h.currency->gems, price - 1) << "too few gems: nothing is spent";
    EXPECT_FALSE(h.Owned(1));
    h.currency->SaveGems(price + 5);
    // Saving gems does not redraw the screen; showing the hero again updates the price colour.
    h.ActivateHero(1);
    EXPECT_EQ(h.buyPrice_text->color, h.normalColor);
    h.CheckBuyHero();
    // The five gems on top of the price must be left over, which shows that the price is taken
    // once and exactly.
    EXPECT_EQ(h.currency->gems, 5);
    EXPECT_TRUE(h.Owned(1));
    // Buying was tried twice by now, but just the successful purchase refreshed the balances.
    EXPECT_EQ(balanceRefreshes, 1);
    EXPECT_FALSE(Shown(h.buyButton));
    EXPECT_TRUE(Shown(h.pickButton));
    EXPECT_TRUE(Shown(h.upgradeButton));
    h.CheckBuyHero();
    EXPECT_EQ(h.currency->gems, 5) << "an owned hero is not bought twice";
}

TEST_F(HeroesTest, UpgradesCostTheirCoinsUpToLevelTenAndNoFurther) {
    // Pays for the complete price list although nine upgrades lead to level 10. At least the tenth
    // price is left, so the refusal at the end cannot be for lack of coins.
    int32_t coins = 0;
    for (int32_t p : roster.upgradePrices) coins += p;
    Heroes& h = Open(coins, 0);
    for (int L = 1; L < 10; ++L) {
        const int32_t before = h.currency->coins;
        h.CheckUpgradeHero();
        // The upgrade from level L costs entry L - 1, so leaving level 1 takes the first price.
        EXPECT_EQ(h.currency->coins, before - roster.upgradePrices[static_cast<size_t>(L - 1)]) << "from level " << L;
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroLevelKey(0)), L + 1);
    }
    EXPECT_TRUE(h.maxed);
    EXPECT_FALSE(Shown(h.upgradeButton));
    EXPECT_EQ(h.upgradePrice_text->text, std::to_string(roster.upgradePrices[9])) << "level 10 still shows the last price";
    // Nine upgrades lie between level 1 and level 10, each adding the first upgradeIncrease value
    // to the damage.
    EXPECT_EQ(h.damage_stat->text, std::to_string(roster.heroes[0].damage + 9 * roster.heroes[0].upgradeIncrease[0]));
    LogCapture log;
    const int32_t left = h.currency->coins;
    h.CheckUpgradeHero();
    EXPECT_TRUE(log.Contains("no more upgrades", LogLevel::Error));
    EXPECT_EQ(h.currency->coins, left);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroLevelKey(0)), 10);
}

TEST_F(HeroesTest, PickingAnOwnedHeroStoresItAndAnUnownedStoredHeroShowsHeroZero) {
    // Ownership is stored as the hero's own key from the roster under its preference, here written
    // directly to skip the purchase.
    PlayerPrefs::SetInt(prefs::HeroKey(2), roster.heroes[2].key);
    Heroes& h = Open(0, 0);
    h.ActivateHero(2);
    EXPECT_TRUE(Shown(h.pickButton));
    h.PickHero();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 2);
    EXPECT_EQ(h.selectedHeroPanel->name_text->text, roster.heroes[2].name);
    EXPECT_FALSE(Shown(h.pickButton));
    // Hero 3 can be looked at but has not been bought, so the pick is ignored and hero 2 stays
    // stored.
    h.ActivateHero(3);
    h.PickHero();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 2) << "a hero not owned cannot be picked";
    // Hero 3 exists but is not owned, 99 lies past the roster and -1 before it.
    for (const int stored : {3, 99, -1}) {
        PlayerPrefs::SetInt(prefs::hero, stored);
        LogCapture quiet;
        Heroes& again = Open(0, 0);
        EXPECT_EQ(again.index, 0) << stored;
        EXPECT_TRUE(Shown(again.pickButton)) << "hero 0 can be picked to mend the store";
        // Opening the screen does not repair the store by itself; the player has to pick hero 0
        // for that.
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), stored) << "the stored key keeps its value";
    }
}

TEST_F(HeroesTest, SortingTheCardsIsStableAndLaysThemOutInOrder) {
    AllHeroes* list = nullptr;
    Load([&](Scene& s) {
        GameObject& container = s.CreateGameObject("Cards");
        const int levels[] = {3, 1, 3, 2, 1};
        for (int i = 0; i < 5; ++i) {
            // The cards are made children of the container, which is how they reach the list; the
            // test never adds them to it by hand.
            GameObject& card = s.CreateGameObject("Card" + std::to_string(i), &container.transform());
            auto& c = card.AddComponent<HeroMenu>();
            c.index = i;
            c.level = levels[i];
            c.rarity = i % 2;
        }
        list = &s.CreateGameObject("List").AddComponent<AllHeroes>();
        list->heroContainer = container;
    });
    Step();
    // Turns the sorted cards into their original indices, which stay with the cards when they
    // move.
    auto order = [&] {
        std::vector<int> out;
        for (const HeroMenu* c : list->heroes) out.push_back(c->index);
        return out;
    };
    list->SortByLevel();
    // Cards 1 and 4 have level 1, card 3 has level 2, and cards 0 and 2 have level 3. Equal cards
    // keep their earlier order.
    EXPECT_EQ(order(), (std::vector<int>{1, 4, 3, 0, 2}));
    list->SortByLevel();
    EXPECT_EQ(order(), (std::vector<int>{1, 4, 3, 0, 2})) << "a second sort keeps equal cards in place";
    // The sort has to move the objects in the hierarchy too, not just the entries of the list.
    EXPECT_EQ(list->heroes[0]->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(list->heroes[4]->transform().GetSiblingIndex(), 4);
    list->SortByRarity();
    // Starts from 1, 4, 3, 0, 2. The even cards have rarity 0 and keep their order 4, 0, 2; the
    // odd ones follow as 1, 3. A sort from the original order would have put 0 first.
    EXPECT_EQ(order(), (std::vector<int>{4, 0, 2, 1, 3}));
}

}  // namespace
}  // namespace hf::testing
