// The menu's between-match screens through the pointer path: the hero screen's buttons buy,
// upgrade and pick, the inventory's buy and equip, the level and its prize, the quests, the map
// locks of the mode screen, and the match that follows playing the picked hero and the
// equipped gun.
#include <gtest/gtest.h>

#include "game/frontend/GameSelector.h"
#include "game/frontend/ModeButton.h"
#include "game/player/PlayerHeroManager.h"
#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/Heroes.h"
#include "game/progression/Inventory.h"
#include "game/progression/MapButton.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Quest.h"
#include "game/progression/Roster.h"
#include "platform/core/Random.h"
#include "platform/core/RunSummary.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/match/MatchScene.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Sets up a stored state, opens a menu screen, clicks through it, and checks both the text shown
// and what reached the store. Store and Stored go through a Currency of their own, so balances are
// judged by what was saved and not by what the scene holds in memory. PlayMatch then loads a match
// directly and the run summary tells which hero and gun it really used. The layout tests reuse the
// same helpers to measure the screens at several shapes. Stored keys last across scene loads,
// while scene objects must be fetched again after each one.
class ProgressScreensTest : public FrontEndFixture {
protected:
    // The stored balances, written the way a Currency of any scene writes them.
    static void Store(int32_t coins, int32_t gems) {
        // A short-lived Currency with the shared charts and the usual save tag writes where the
        // menu will read, so tests need not know the stored format.
        Currency c;
        c.UseCharts(EconomyCharts::Shared());
        c.saveMethod = prefs::kSaveSystemTag;
        c.SaveCoins(coins);
        c.SaveGems(gems);
    }
    struct Balances {
        int32_t coins, gems;
    };
    static Balances Stored() {
        Currency c;
        c.UseCharts(EconomyCharts::Shared());
        c.saveMethod = prefs::kSaveSystemTag;
        // Loading into a new object on each call means a balance changed only in memory would not
        // pass.
        c.LoadCurrencies();
        return {c.coins, c.gems};
    }
    // The text at `path` under the menu's canvas.
    std::string TextAt(const std::string& path) {
        // Names such as Status or Level occur once per card, so the full path is needed to tell
        // them apart.
        Transform* t = scene().Find("Canvas")->transform().Find(path);
        const Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        // The path comes back in the text, so a failed comparison names the label that was
        // missing.
        return text ? text->text : "<no text at " + path + ">";
    }
    void OpenMenu(int32_t coins, int32_t gems) {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        // Balances are stored after the defaults, so they win on a fresh store, and before the
        // load, so the menu reads them. Tests that set other keys write the defaults themselves
        // first and rely on the second call here leaving those keys alone.
        Store(coins, gems);
        engine().scenes().LoadNow("menu");
        Step(2);
    }
    void OpenHeroes(int32_t coins, int32_t gems) {
        OpenMenu(coins, gems);
        Click("Heroes");
        Step(20);
    }
    // The hero screen may be hidden, so inactive objects are searched too, and the lookup is
    // repeated on each call because a reload replaces the object.
    Heroes& heroes() { return *scene().FindObjectOfType<Heroes>(true); }
    // The run summary's text field `key`, or "" when it is not there.
    static std::string SummaryText(const std::string& key) {
        for (const auto& [k, v] : RunSummary::Fields()) {
            // A field that has the right key but holds something other than a string is passed
            // over.
            if (k == key && std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
        }
        return "";
    }
    // The match the menu's choices lead to, after its first frames.
    void PlayMatch() {
        // Clearing first means any field read afterwards was written by this match and not by an
        // earlier one.
        RunSummary::Clear();
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(3);
    }
};

TEST_F(ProgressScreensTest, BuyWithTooFewGemsSpendsNothingAndSaysSoThenBuyAndSelectPlayTheHero) {
    OpenHeroes(0, 100);  // Medusa costs 120 gems
    Click("Hero 1");
    ASSERT_EQ(heroes().index, 1);
    EXPECT_NE(Visible("Buy"), nullptr);
    Click("Buy");
    EXPECT_EQ(Stored().gems, 100) << "nothing spent";
    EXPECT_FALSE(Roster::OwnsHero(1));
    // 120 gems asked and 100 held leaves 20 missing, and the balance must still be the full 100.
    EXPECT_EQ(TextOf("HeroMessage"), "Not enough gems: 20 more needed");
    Click("Select");
    // Select is still on offer for a hero not yet bought, so the refusal has to come from the
    // click itself.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 0) << "a hero not owned is not picked";
    EXPECT_EQ(TextOf("HeroMessage"), "Buy Medusa first");

    OpenHeroes(0, 150);
    Click("Hero 1");
    Click("Buy");
    // 150 gems less the price of 120.
    EXPECT_EQ(Stored().gems, 30);
    EXPECT_TRUE(Roster::OwnsHero(1));
    EXPECT_EQ(Visible("Buy"), nullptr);
    EXPECT_NE(Visible("Upgrade"), nullptr);
    Click("Select");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 1);
    EXPECT_EQ(Visible("Select"), nullptr) << "the picked hero has no select button";
    EXPECT_EQ(TextAt("Heroes/HeroList/Hero 1/Status"), "PLAYING");
    Click("Back");
    Step(20);
    // The base screen has to pick up the new choice on the way back, without the menu being loaded
    // again.
    EXPECT_EQ(TextAt("Base/PickedHero/HeroName"), "Medusa");

    PlayMatch();
    // The index shows what the player object was given, the summary what the match reported; both
    // must follow the stored choice.
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 1);
    EXPECT_EQ(SummaryText("hero"), "Medusa");
}

TEST_F(ProgressScreensTest, AStoredHeroThatIsNotOwnedShowsAndPlaysHeroZeroAndKeepsTheStoredValue) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::hero, 2);  // an edited store: Leo, never bought
    // The stored 2 has to survive the defaults written again in here, or the test would only be
    // looking at hero 0 by default.
    OpenMenu(0, 0);
    EXPECT_EQ(TextAt("Base/PickedHero/HeroName"), "Striker");
    // The name and the model on the stage are checked apart, since a fallback applied to one alone
    // would show a mismatched hero.
    EXPECT_TRUE(scene().Find("HeroBodies")->transform().Find("Hero 0")->gameObject().activeSelf());
    EXPECT_FALSE(scene().Find("HeroBodies")->transform().Find("Hero 2")->gameObject().activeSelf());
    Click("Heroes");
    Step(20);
    EXPECT_EQ(heroes().index, 0);
    EXPECT_EQ(TextOf("HeroName"), "Striker");
    // The fallback is applied when the value is read and never written back over it.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 2) << "the stored value is kept";
    PlayMatch();
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 0);
    EXPECT_EQ(SummaryText("hero"), "Striker");
}

TEST_F(ProgressScreensTest, TheUpgradeButtonRaisesTheHeroToLevelTenThenGoes) {
    OpenHeroes(100000, 0);
    Click("Hero 0");
    int presses = 0;
    // The limit of 20 ends the loop if the button never goes away, so that failure shows up as a
    // wrong count instead of a hang.
    while (Visible("Upgrade") && presses < 20) {
        Click("Upgrade");
        ++presses;
    }
    EXPECT_EQ(presses, 9) << "level 1 to 10";
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroLevelKey(0)), 10);
    EXPECT_EQ(TextOf("HeroLevel"), "10");
    int32_t spent = 0;
    // Entry l is the price of leaving level l + 1: entry 0 pays for level 2 and entry 8 for level
    // 10, so nine entries make up the total.
    for (int l = 0; l < 9; ++l) spent += Roster::Shared().upgradePrices[static_cast<size_t>(l)];
    EXPECT_EQ(Stored().coins, 100000 - spent);
    EXPECT_EQ(TextAt("Heroes/HeroList/Hero 0/Level"), "LV 10") << "the card follows";
    // With the button gone, the method is called directly to show that it holds the limit itself
    // and not just by hiding the button.
    heroes().CheckUpgradeHero();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroLevelKey(0)), 10) << "and no further";
    EXPECT_EQ(TextOf("HeroMessage"), "Top level reached");
}

TEST_F(ProgressScreensTest, AGunIsRefusedWithoutItsCoinsThenBoughtEquippedAndCarriedIntoTheMatch) {
    OpenMenu(100, 0);  // the assault rifle costs 300 coins
    Click("Inventory");
    Step(20);
    EXPECT_EQ(TextOf("GunName"), "Standard issue");
    EXPECT_EQ(TextAt("Inventory/GunPanel/Equip/Text"), "EQUIPPED") << "the free first gun is owned and equipped";
    Click("NextGun");
    EXPECT_EQ(TextOf("GunName"), "Assault rifle");
    Click("BuyGun");
    EXPECT_EQ(Stored().coins, 100);
    // 300 coins asked and 100 held leaves 200 missing.
    EXPECT_EQ(TextOf("GunMessage"), "Not enough coins: 200 more needed");
    // A gun not owned offers no Equip button, unlike a hero not owned, whose Select button stays
    // and refuses.
    EXPECT_EQ(Visible("Equip"), nullptr);

    // The menu is opened again with new balances, which brings the inventory back to the equipped
    // first gun, so NextGun is needed again.
    OpenMenu(1000, 0);
    Click("Inventory");
    Step(20);
    Click("NextGun");
    Click("BuyGun");
    // 1000 coins less the price of 300.
    EXPECT_EQ(Stored().coins, 700);
    // Buying and equipping use separate keys: this one marks gun 1 as owned, while the equipped
    // gun is stored as an index.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::PrimaryGunKey(1)), 1);
    Click("Equip");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::primary), 1);
    EXPECT_EQ(TextAt("Inventory/GunPanel/Equip/Text"), "EQUIPPED");

    PlayMatch();
    EXPECT_EQ(SummaryText("gun"), "Assault rifle");
}

TEST_F(ProgressScreensTest, AnEquippedGunThatIsNotOwnedIsNotCarried) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::primary, 2);  // an edited store: equipped, never bought
    // The capture has to exist before the match loads, because the warning is logged as the match
    // picks its gun.
    LogCapture log;
    PlayMatch();
    EXPECT_EQ(SummaryText("gun"), "Standard issue");
    EXPECT_TRUE(log.Contains("Equipped primary gun 2 is not owned", LogLevel::Warning));
}

TEST_F(ProgressScreensTest, ALockedMapButtonRefusesItsModeUntilThePlayerReachesItsLevel) {
    FirstLaunchGuard::WriteDefaultsIfFresh();  // 100 xp: level 1
    OpenMenu(0, 0);
    Click("Play");
    Step(20);
    GameSelector& selector = *scene().FindObjectOfType<GameSelector>(true);
    // Entry 1 of mapButtons is the lock on the button named Mode 1.
    MapButton& lock = *selector.mapButtons[1];
    EXPECT_TRUE(lock.locked);
    // The level is read from the lock, so the test holds when the unlock levels are retuned.
    EXPECT_EQ(TextAt("Modes/ModeGrid/Mode 1/UnlockText"), "Unlocks at level " + std::to_string(lock.unlockLevel));
    EXPECT_FLOAT_EQ(lock.frame->color.a, MapButton::kLockedAlpha);
    Click("Mode 1");
    // A refused click must leave both the stored mode and the selector's index as they were.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 0) << "a locked map is not chosen";
    EXPECT_EQ(selector.index, 0);

    PlayerPrefs::SetInt(prefs::xp, 5000);
    // The menu is loaded again so that its locks are worked out from the new xp. The selector and
    // lock references above belong to the earlier scene and are not used past this point.
    OpenMenu(0, 0);
    Click("Play");
    Step(20);
    // An open map shows a single space here, not an empty text.
    EXPECT_EQ(TextAt("Modes/ModeGrid/Mode 1/UnlockText"), " ");
    Click("Mode 1");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 1);
}

TEST_F(ProgressScreensTest, TheRandomModeOnlyDrawsMapsTheLevelHasOpened) {
    FirstLaunchGuard::WriteDefaultsIfFresh();  // level 1: only the team deathmatch is open
    PlayerPrefs::SetInt(prefs::game_mode, GameSelector::kRandomIndex);
    OpenMenu(0, 0);
    Click("Play");
    Step(20);
    GameSelector& selector = *scene().FindObjectOfType<GameSelector>(true);
    // One draw could land on map 0 by luck, so forty seeds are tried.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        // Starting the search replaces the index with the map drawn, so the random choice has to
        // be set again for each seed.
        selector.index = GameSelector::kRandomIndex;
        selector.StartLookingMatch();
        EXPECT_EQ(selector.index, 0) << "seed " << seed;
    }
}

TEST_F(ProgressScreensTest, ALevelGainedSinceTheLastVisitShowsOnTheMenuWithItsPrizePaidOnce) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    // Ten short of the 150 xp that level 2 takes, so this first visit records level 1 and shows no
    // prize.
    PlayerPrefs::SetInt(prefs::xp, 140);
    OpenMenu(1000, 10);
    EXPECT_EQ(TextOf("PlayerLevelNumber"), "1");
    EXPECT_EQ(TextOf("PlayerXp"), "140 / 150 XP");
    EXPECT_EQ(Visible("LevelPrize"), nullptr);

    PlayerPrefs::SetInt(prefs::xp, 160);  // a match paid 20
    // Prizes are indexed from level 1, so entry 1 is the prize for reaching level 2.
    const LevelPrize& prize = Roster::Shared().levelPrizes[1];
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // The scene is loaded directly because OpenMenu would store 1000 coins and 10 gems again
        // and hide a prize paid twice.
        engine().scenes().LoadNow("Menu");
        Step(2);
        EXPECT_EQ(TextOf("PlayerLevelNumber"), "2");
        // The sum is the same on both visits: the first adds the prize, and the second must not
        // add another.
        EXPECT_EQ(Stored().coins, 1000 + prize.coins);
        EXPECT_EQ(Stored().gems, 10 + prize.golds);
        EXPECT_EQ(TextAt("TopBar/Coins/Value"), std::to_string(1000 + prize.coins)) << "the balance line includes it";
        EXPECT_EQ(Visible("LevelPrize") != nullptr, visit == 0) << "shown on the visit that gained the level";
        if (visit == 0) {
            EXPECT_EQ(TextOf("PrizeText"), PlayerLevel::PrizeText(2, prize));
        }
    }
}

TEST_F(ProgressScreensTest, TheMenuShowsTheDaysQuestsWithTheirTargetsProgressAndRewards) {
    OpenMenu(0, 0);
    std::vector<Quest*> quests = scene().FindObjectsOfType<Quest>();
    // A fatal check, since with no quests the loop below would pass without testing a thing.
    ASSERT_EQ(quests.size(), 3u);
    for (const Quest* q : quests) {
        SCOPED_TRACE(q->quest_index);
        // The row is found from the quest's own index, so the order in which the quests are found
        // does not matter.
        const std::string row = "Quest " + std::to_string(q->quest_index);
        EXPECT_EQ(TextAt("Base/Quests/QuestList/" + row + "/Goal"), "Eliminate " + std::to_string(q->condition) + " bots");
        EXPECT_EQ(TextAt("Base/Quests/QuestList/" + row + "/Progress"), "0/" + std::to_string(q->condition));
        EXPECT_EQ(TextAt("Base/Quests/QuestList/" + row + "/Reward"), std::to_string(q->coinReward));
    }
}

// Every label of the base, hero and inventory screens lies on the screen, and the panels that
// share a screen keep apart, on 16:9, 4:3 and a 19.5:9 phone.
class ProgressLayoutTest : public ProgressScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        // The size is put back whatever the test's outcome, since it would otherwise carry over to
        // later tests.
        Screen::SetResolution(1280, 720, false);
        ProgressScreensTest::TearDown();
    }
    Rect RectOf(const std::string& name) {
        RectTransform* r = Visible(name);
        EXPECT_NE(r, nullptr) << name;
        // A missing panel is reported and gives an empty rectangle, so the remaining pairs are
        // still checked.
        return r ? r->GetScreenRect() : Rect{};
    }
    void ExpectLabelsOnScreen() {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        for (Text* text : scene().FindObjectsOfType<Text>()) {
            if (!text->gameObject().activeInHierarchy()) continue;
            const Rect r = text->rectTransform()->GetScreenRect();
            // Half a pixel of slack on each side allows for rounding in the layout at uneven
            // scales.
            EXPECT_GE(r.xMin(), -0.5f) << text->name();
            EXPECT_GE(r.yMin(), -0.5f) << text->name();
            EXPECT_LE(r.xMax(), w + 0.5f) << text->name();
            EXPECT_LE(r.yMax(), h + 0.5f) << text->name();
        }
    }
    void ExpectApart(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            // Starting at i + 1 takes each pair once and never a panel with itself: the nine names
            // of the base screen make 36 pairs.
            for (size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_FALSE(RectOf(names[i]).Overlaps(RectOf(names[j]))) << names[i] << " and " << names[j];
            }
        }
    }
};

TEST_P(ProgressLayoutTest, TheScreensFitAndTheirPanelsKeepApart) {
    // The shape is set before the menu loads, so the layout is built for it.
    Screen::SetResolution(GetParam().first, GetParam().second, false);
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::xp, 140);
    OpenMenu(0, 0);
    // The first load at 140 xp records level 1; only a rise seen by a later load brings up the
    // prize banner, which must find room on the base screen as well.
    PlayerPrefs::SetInt(prefs::xp, 160);
    engine().scenes().LoadNow("menu");  // the level prize banner shows
    Step(30);
    {
        SCOPED_TRACE("base");
        ExpectLabelsOnScreen();
        ExpectApart({"LevelBadge", "LevelPrize", "Quests", "Heroes", "Online", "Quit", "PickedHero", "Play", "TopBar"});
        ExpectApart({"Goal", "Progress", "Reward"});  // a quest row's columns
    }
    Click("Heroes");
    Step(30);
    {
        SCOPED_TRACE("heroes");
        ExpectLabelsOnScreen();
        ExpectApart({"HeroList", "Details", "Back", "TopBar"});
    }
    // The Inventory button is on the base screen, so the hero screen has to be closed first.
    Click("Back");
    Step(30);
    Click("Inventory");
    Step(30);
    {
        SCOPED_TRACE("inventory");
        ExpectLabelsOnScreen();
        ExpectApart({"GunPanel", "Back", "TopBar"});
    }
}

// Each shape runs as a test of its own, with its own set-up and tear-down.
INSTANTIATE_TEST_SUITE_P(Screens, ProgressLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1280, 960}, std::pair{2340, 1080}));

}  // namespace
}  // namespace hf::testing
