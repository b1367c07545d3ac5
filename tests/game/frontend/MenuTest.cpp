// The main menu: name, balances, its screens, the inventory camera, the responsive grids.
#include "game/frontend/Menu.h"

#include <gtest/gtest.h>

#include "game/frontend/ResponsiveGrid.h"
#include "game/frontend/Shop.h"
#include "game/frontend/ResponsiveHeroButtons.h"
#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/anim/Animator.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Covers the menu scene, with its name and balances, the shop and the inventory camera, and two
// layout components that adapt to the screen width. OpenMenu makes sure the first-launch values
// exist, loads the menu under either of its names and runs one frame. Whatever the player owns
// lives in PlayerPrefs and outlasts the scene, so tests change it there and open the menu again to
// see the result; a Menu reference ends with the scene it came from. The layout tests do without
// the menu and build a small scene of their own.
class MenuTest : public FrontEndFixture {
protected:
    Menu& OpenMenu(const char* name = "menu") {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().scenes().LoadNow(name);
        Step();
        return *scene().FindObjectOfType<Menu>();
    }
};

TEST_F(MenuTest, BothMenuNamesShowThePlayerAndTheBalancesAtTheEndOfTheFirstFrame) {
    for (const char* name : {"menu", "Menu"}) {
        SCOPED_TRACE(name);
        FirstLaunchGuard::WriteDefaultsIfFresh();
        // Written over the default name, Guest, so the text cannot match by accident.
        PlayerPrefs::SetString(prefs::name, "Ada");
        Menu& menu = OpenMenu(name);
        EXPECT_EQ(menu.username_text->text, "Ada");
        EXPECT_EQ(menu.coins_text->text, "750");
        EXPECT_EQ(menu.gems_text->text, "100");
        EXPECT_EQ(menu.cups_text->text, "100");
    }
}

TEST_F(MenuTest, EveryFrontSceneStartedOnAnEmptyStoreWritesTheFirstLaunchValuesFirst) {
    for (const char* name : {"menu", "Menu", "lobby_demo", "reward", "controls", "online"}) {
        SCOPED_TRACE(name);
        // Every scene in the list has to be the first to meet an empty store, so the values left
        // by the pass before are removed.
        PlayerPrefs::DeleteAll();
        engine().scenes().LoadNow(name);
        Step();
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::quality), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::mouse), 4);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::auto_shoot), 1);
        EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Guest");
        // Reads the balances back from the store, which also works for the scenes in the list that
        // have no menu to show them.
        Currency stored;
        stored.UseCharts(EconomyCharts::Shared());
        // Has to be set before the load, as the stored balances are read with it.
        stored.saveMethod = prefs::kSaveSystemTag;
        stored.LoadCurrencies();
        EXPECT_EQ(stored.coins, 750);
        EXPECT_EQ(stored.gems, 100);
        if (Menu* menu = scene().FindObjectOfType<Menu>()) EXPECT_EQ(menu->coins_text->text, "750");
    }
    // The intro keeps the first launch for itself: it asks for the name.
    PlayerPrefs::DeleteAll();
    engine().scenes().LoadNow("intro");
    Step(2);
    EXPECT_NE(Visible("NameField"), nullptr);
}

TEST_F(MenuTest, ReturningFromAMatchShowsTheBalancesWithItsPrize) {
    Menu& before = OpenMenu();
    // Added to the starting 750, 100 and 100, this gives the 870, 102 and 115 expected below. The
    // second menu is a new object, so it can only know them from the store.
    before.currency->AddData(120, 2, 15);
    Menu& after = OpenMenu("Menu");
    EXPECT_EQ(after.coins_text->text, "870");
    EXPECT_EQ(after.gems_text->text, "102");
    EXPECT_EQ(after.cups_text->text, "115");
}

TEST_F(MenuTest, TheShopOffersEveryHeroAndGunNotOwnedWithItsPrice) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    const Roster& roster = Roster::Shared();
    using K = Shop::Kind;
    const std::vector<Shop::Offer> fresh = Shop::Offers(roster);
    std::vector<Shop::Offer> expected;
    // Starts at 1 because entry 0 of each list is owned from the start. The order of heroes,
    // primary guns and secondary guns matters too, since the lists are compared element by
    // element.
    for (size_t i = 1; i < roster.heroes.size(); ++i) {
        expected.push_back({K::Hero, static_cast<int32_t>(i), roster.heroes[i].name, roster.heroes[i].price});
    }
    for (size_t i = 1; i < roster.primary.size(); ++i) {
        expected.push_back({K::PrimaryGun, static_cast<int32_t>(i), roster.primary[i].gun_name, roster.primary[i].price});
    }
    for (size_t i = 1; i < roster.secondary.size(); ++i) {
        expected.push_back({K::SecondaryGun, static_cast<int32_t>(i), roster.secondary[i].gun_name, roster.secondary[i].price});
    }
    EXPECT_EQ(fresh, expected) << "the starting hero and guns are owned; the rest is on sale";
    Roster::GrantHero(2);
    // Ownership of a gun is a stored 1 under its own key, so writing the key is the same as owning
    // it.
    PlayerPrefs::SetInt(prefs::SecondaryGunKey(1), 1);
    const std::vector<Shop::Offer> later = Shop::Offers(roster);
    EXPECT_EQ(later.size(), fresh.size() - 2);
    // The size alone would also fit if two wrong offers had gone; this makes sure it was these
    // two.
    for (const Shop::Offer& o : later) {
        EXPECT_FALSE(o.kind == K::Hero && o.index == 2);
        EXPECT_FALSE(o.kind == K::SecondaryGun && o.index == 1);
    }
    // Heroes are priced in gems and guns in coins, so the currency follows from the kind of offer.
    EXPECT_EQ(Shop::PriceText({K::Hero, 1, "Medusa", 120}), "120 GEMS");
    EXPECT_EQ(Shop::PriceText({K::PrimaryGun, 1, "Assault rifle", 300}), "300 COINS");
}

TEST_F(MenuTest, TheShopBuysThroughTheHeroAndGunPurchasesAndTakesTheBoughtCardAway) {
    Menu& menu = OpenMenu();
    Step(20);
    Click("Shop");
    Step(20);
    Transform& shopScreen = *scene().Find("Canvas")->transform().Find("Shop");
    ASSERT_TRUE(shopScreen.gameObject().activeInHierarchy());
    EXPECT_EQ(Visible("Play"), nullptr) << "the menu's own screen gives way";
    for (Text* t : scene().FindObjectsOfType<Text>()) EXPECT_EQ(t->text.find("not built"), std::string::npos) << t->text;
    // The card of an offer, by its name.
    const auto card = [&](const std::string& name) -> GameObject* {
        for (Transform* c : shopScreen.Find("Offers")->children()) {
            if (c->Find("Name")->gameObject().GetComponent<Text>()->text == name) return &c->gameObject();
        }
        return nullptr;
    };
    // Click goes by object name alone, and every card has a child called Buy, so the button is
    // reached through its card. Press and release get a frame each, as in Click.
    const auto buy = [&](const std::string& name) {
        GameObject* c = card(name);
        ASSERT_TRUE(c && c->activeInHierarchy()) << name;
        ScriptedInput::SetMousePosition(c->transform().Find("Buy")->gameObject().GetComponent<RectTransform>()->GetScreenRect().center());
        ScriptedInput::PressMouse(0);
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    };
    EXPECT_EQ(card("Leo")->transform().Find("Price")->gameObject().GetComponent<Text>()->text, "80 GEMS");
    buy("Leo");  // 80 of the 100 gems
    EXPECT_TRUE(Roster::OwnsHero(2));
    EXPECT_EQ(menu.gems_text->text, "20");
    EXPECT_FALSE(card("Leo")->activeSelf()) << "a bought hero leaves the shop";
    EXPECT_EQ(TextOf("Message"), "Leo is yours");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 0) << "buying does not pick the hero";
    buy("Medusa");  // 120 gems
    EXPECT_FALSE(Roster::OwnsHero(1));
    // 120 gems less the 20 that remain after Leo. The refused purchase must leave the card on
    // sale.
    EXPECT_EQ(TextOf("Message"), "Not enough gems: 100 more needed");
    EXPECT_TRUE(card("Medusa")->activeSelf());
    buy("Assault rifle");  // 300 of the 750 coins
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::PrimaryGunKey(1)), 1);
    EXPECT_EQ(menu.coins_text->text, "450");
    EXPECT_FALSE(card("Assault rifle")->activeSelf());
    // Covers the edge where price and balance are equal: 450 against 450 has to go through and
    // leave zero.
    buy("Revolver");  // 450 coins, exactly what is left
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::SecondaryGunKey(2)), 1);
    EXPECT_EQ(menu.coins_text->text, "0");
    // The cards left close up in reading order: the first still on sale sits first.
    GameObject* first = card("Medusa");
    // Zero is the top row. Medusa is the first hero on offer, so she must be there after the other
    // cards have closed up.
    EXPECT_EQ(first->GetComponent<RectTransform>()->anchoredPosition.y, 0.0f);
    Click("Back");
    Step(20);
    EXPECT_FALSE(shopScreen.gameObject().activeInHierarchy());
    EXPECT_NE(Visible("Play"), nullptr);
    // A hero bought on the hero screen is gone from the shop the next time it opens.
    Roster::GrantHero(3);
    Click("Shop");
    Step(20);
    EXPECT_FALSE(card("Plague")->activeSelf());
    EXPECT_TRUE(card("Medusa")->activeSelf());
}

TEST_F(MenuTest, TheInventoryEasesTheCameraToTheGunsAndBackAtRateThreeAndAHalf) {
    Menu& menu = OpenMenu();
    const Vector3 start = menu.cam->transform().position();
    EXPECT_EQ(menu.basePos, start);
    menu.OpenInventory();
    Step();
    // One frame covers 3.5/60 of the way, about 5.8 percent. Each later frame covers the same
    // share of what is left, so the camera slows down as it gets near.
    const Vector3 expected = Vec3::Lerp(start, menu.weaponPos, 3.5f / 60.0f);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), expected), 0.0f, 1e-4f);
    // After 300 more frames far less than a millionth of the distance remains, well within the
    // tolerance.
    Step(5 * 60);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), menu.weaponPos), 0.0f, 1e-3f);
    // Raised by hand because CloseInventory is called directly here; the last check needs it to be
    // true first in order to see it cleared.
    menu.anim->SetBool("closeInventory", true);
    menu.CloseInventory();
    // Long enough for both the ease back and the one-second delay before the flag is cleared.
    Step(5 * 60);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), start), 0.0f, 1e-3f);
    EXPECT_FALSE(menu.anim->GetBool("closeInventory")) << "cleared a second after closing";
}

// One screen size with the divisor and the scrolling that the grid should arrive at.
struct GridCase {
    int width, height;
    float divisor;
    bool scrolls;
};

TEST_F(MenuTest, TheResponsiveGridPicksItsDivisorByScreenWidth) {
    const GridCase cases[] = {
        {2778, 1284, 16.2f, false},  // listed, and no scrolling even on a tall screen
        {2340, 1080, 14.22f, false},
        {1600, 900, 9.0f, false},    // unlisted above 1500: keeps its own divisor
        {1280, 720, 5.0f, true},     // narrow: the small-phone divisor, scrolling
        {2000, 1300, 9.0f, true},    // tall: scrolling
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetResolution(c.width, c.height, false);
        ResponsiveGrid* grid = nullptr;
        // The callback fills in the fields before the first step, so the grid has them when it
        // starts. The pointer is set anew for each scene.
        Load([&](Scene& s) {
            GameObject& go = s.CreateGameObject("Grid");
            go.AddComponent<RectTransform>();
            grid = &go.AddComponent<ResponsiveGrid>();
            grid->gridLayoutGroup = &go.AddComponent<GridLayoutGroup>();
            grid->scroll = &go.AddComponent<ScrollRect>();
            grid->responsiveRate = true;
            // The two settings differ from each other and from the listed divisors, so the result
            // tells which rule was used: 9 means kept, 5 means narrow.
            grid->i = 9.0f;
            grid->smallPhone = 5.0f;
        });
        Step();
        EXPECT_FLOAT_EQ(grid->i, c.divisor);
        // Worked through for two cases: 1280 / 5 gives cells of 256, and 1600 / 9 gives about
        // 177.8.
        EXPECT_FLOAT_EQ(grid->cellWidth, c.width / c.divisor);
        EXPECT_FLOAT_EQ(grid->cellHeight, c.width / c.divisor) << "square cells";
        EXPECT_EQ(grid->scroll->vertical, c.scrolls);
    }
    Screen::SetResolution(1280, 720, false);
}

TEST_F(MenuTest, HeroButtonsAre150SquareExceptOnTheTwoTabletWidths) {
    // The height stays at 1080 throughout, so the width alone decides. 2340 and 2388 lie close
    // together, which shows that exact widths count and not a threshold between phone and tablet
    // sizes.
    for (const int width : {1280, 2340, 2388, 2732}) {
        SCOPED_TRACE(width);
        Screen::SetResolution(width, 1080, false);
        ResponsiveHeroButtons* buttons = nullptr;
        Load([&](Scene& s) {
            GameObject& go = s.CreateGameObject("Heroes");
            go.AddComponent<RectTransform>();
            buttons = &go.AddComponent<ResponsiveHeroButtons>();
            buttons->gridLayoutGroup = &go.AddComponent<GridLayoutGroup>();
            // Differs from the usual 150, so the two outcomes cannot be confused.
            buttons->ipadRes = 240.0f;
        });
        Step();
        const bool tablet = width == 2388 || width == 2732;
        // A single number fills both axes, so this also checks that the cells are square.
        EXPECT_EQ(buttons->gridLayoutGroup->cellSize, Vector2(tablet ? 240.0f : 150.0f));
        EXPECT_EQ(buttons->gridLayoutGroup->spacing, tablet ? Vector2(10.0f) : Vector2(0.0f));
    }
    Screen::SetResolution(1280, 720, false);
}

}  // namespace
}  // namespace hf::testing
