// The main menu: name, balances, its screens, the inventory camera, the responsive grids.
#include "game/frontend/Menu.h"

#include <gtest/gtest.h>

#include "game/frontend/ResponsiveGrid.h"
#include "game/frontend/ResponsiveHeroButtons.h"
#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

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
        PlayerPrefs::DeleteAll();
        engine().scenes().LoadNow(name);
        Step();
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::quality), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::mouse), 4);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::auto_shoot), 1);
        EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Guest");
        Currency stored;
        stored.UseCharts(EconomyCharts::Shared());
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
    before.currency->AddData(120, 2, 15);
    Menu& after = OpenMenu("Menu");
    EXPECT_EQ(after.coins_text->text, "870");
    EXPECT_EQ(after.gems_text->text, "102");
    EXPECT_EQ(after.cups_text->text, "115");
}

TEST_F(MenuTest, EveryScreenThatIsNotBuiltYetSaysSoAndLeadsBackToTheMenu) {
    struct Screen { const char* button; const char* panel; };
    for (const Screen s : {Screen{"Shop", "Shop"}}) {
        SCOPED_TRACE(s.button);
        OpenMenu();
        Step(20);
        Click(s.button);
        Step(20);
        Transform* panel = scene().Find("Canvas")->transform().Find(s.panel);
        ASSERT_TRUE(panel->gameObject().activeInHierarchy());
        EXPECT_EQ(Visible("Play"), nullptr) << "the menu's own screen gives way";
        const Text* note = panel->Find("Card/Note")->gameObject().GetComponent<Text>();
        EXPECT_NE(note->text.find("not built yet"), std::string::npos) << note->text;
        Click("Back");
        Step(20);
        EXPECT_FALSE(panel->gameObject().activeInHierarchy());
        EXPECT_NE(Visible("Play"), nullptr);
    }
}

TEST_F(MenuTest, TheInventoryEasesTheCameraToTheGunsAndBackAtRateThreeAndAHalf) {
    Menu& menu = OpenMenu();
    const Vector3 start = menu.cam->transform().position();
    EXPECT_EQ(menu.basePos, start);
    menu.OpenInventory();
    Step();
    const Vector3 expected = Vec3::Lerp(start, menu.weaponPos, 3.5f / 60.0f);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), expected), 0.0f, 1e-4f);
    Step(5 * 60);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), menu.weaponPos), 0.0f, 1e-3f);
    menu.anim->SetBool("closeInventory", true);
    menu.CloseInventory();
    Step(5 * 60);
    EXPECT_NEAR(Vec3::Distance(menu.cam->transform().position(), start), 0.0f, 1e-3f);
    EXPECT_FALSE(menu.anim->GetBool("closeInventory")) << "cleared a second after closing";
}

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
        Load([&](Scene& s) {
            GameObject& go = s.CreateGameObject("Grid");
            go.AddComponent<RectTransform>();
            grid = &go.AddComponent<ResponsiveGrid>();
            grid->gridLayoutGroup = &go.AddComponent<GridLayoutGroup>();
            grid->scroll = &go.AddComponent<ScrollRect>();
            grid->responsiveRate = true;
            grid->i = 9.0f;
            grid->smallPhone = 5.0f;
        });
        Step();
        EXPECT_FLOAT_EQ(grid->i, c.divisor);
        EXPECT_FLOAT_EQ(grid->cellWidth, c.width / c.divisor);
        EXPECT_FLOAT_EQ(grid->cellHeight, c.width / c.divisor) << "square cells";
        EXPECT_EQ(grid->scroll->vertical, c.scrolls);
    }
    Screen::SetResolution(1280, 720, false);
}

TEST_F(MenuTest, HeroButtonsAre150SquareExceptOnTheTwoTabletWidths) {
    for (const int width : {1280, 2340, 2388, 2732}) {
        SCOPED_TRACE(width);
        Screen::SetResolution(width, 1080, false);
        ResponsiveHeroButtons* buttons = nullptr;
        Load([&](Scene& s) {
            GameObject& go = s.CreateGameObject("Heroes");
            go.AddComponent<RectTransform>();
            buttons = &go.AddComponent<ResponsiveHeroButtons>();
            buttons->gridLayoutGroup = &go.AddComponent<GridLayoutGroup>();
            buttons->ipadRes = 240.0f;
        });
        Step();
        const bool tablet = width == 2388 || width == 2732;
        EXPECT_EQ(buttons->gridLayoutGroup->cellSize, Vector2(tablet ? 240.0f : 150.0f));
        EXPECT_EQ(buttons->gridLayoutGroup->spacing, tablet ? Vector2(10.0f) : Vector2(0.0f));
    }
    Screen::SetResolution(1280, 720, false);
}

}  // namespace
}  // namespace hf::testing
