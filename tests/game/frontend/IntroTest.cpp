// The intro scene: first launch with the name entry, returning players with the warning.
#include "game/frontend/Intro.h"

#include <gtest/gtest.h>

#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/PrefKeys.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/front/IntroScene.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Walks the intro scene down both of its paths: an empty store leads to the name entry and on to
// the tutorial, a store with an earlier launch leads to the warning and on to the menu. StartIntro
// loads the scene anew and runs its first frame, so Returning or any other stored value has to
// come before it. PlayerPrefs outlive the scene, which lets one test launch several times but also
// means it must wipe them to get a first launch again. Waiting times are counted in stepped
// frames, sixty to the second.
constexpr int kSecond = 60;

class IntroTest : public FrontEndFixture {
protected:
    // Runs just one frame; tests that need the name entry or the warning on screen step once more.
    void StartIntro() {
        engine().scenes().LoadNow(IntroScene::kName);
        Step();
    }
    // Stores only the launch count and the save tag, which is enough for the intro to take the
    // returning path.
    void Returning(int launches) {
        PlayerPrefs::SetInt(prefs::launch, launches);
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
};

TEST_F(IntroTest, AFreshInstallWritesEveryFirstLaunchKeyInOrderThenTheBalancesAndShowsTheNameEntry) {
    StartIntro();
    std::vector<std::string> expected;
    // The first part of the order comes from the game's own table; the keys after it are spelled
    // out here and must be kept in step by hand.
    for (const auto& v : prefs::FirstLaunchValues()) expected.emplace_back(v.key);
    for (const char* k : {"data_10", "data_12", "data_14", "data_25", "data_27", "data_21", "data_31", "data_39", "data_33",
                          "screen_width", "screen_height"}) {
        expected.emplace_back(k);
    }
    // Comparing whole lists catches a missing key, an extra one and a changed order alike.
    EXPECT_EQ(PlayerPrefs::store().Keys(), expected);
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Guest");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 100);

    // A separate Currency reads the balances back, so the check is on what was stored and not on
    // what the scene holds in memory.
    Currency later;
    later.UseCharts(EconomyCharts::Shared());
    later.saveMethod = PlayerPrefs::GetInt(prefs::save_system);
    later.LoadCurrencies();
    EXPECT_EQ(std::tie(later.coins, later.gems, later.cups), std::make_tuple(750, 100, 100));

    Step();
    EXPECT_NE(Visible("NameField"), nullptr) << "the name entry shows";
    EXPECT_EQ(Visible("Continue"), nullptr) << "the warning does not";
    EXPECT_TRUE(scene().FindObjectOfType<Intro>()->first_enterance);
}

struct NameCase {
    const char* typed;
    const char* stored;
};

TEST_F(IntroTest, TheConfirmedNameIsStoredCleanedAndTheTutorialFollowsThreeSecondsLater) {
    // Two letters are enough for a name, while one or none becomes PLAYER. Outer spaces go and
    // inner ones stay, angle brackets are dropped but the slash is kept, and nineteen letters are
    // cut to sixteen.
    const NameCase cases[] = {
        {"Ada", "Ada"}, {"Al", "Al"}, {"A", "PLAYER"}, {"", "PLAYER"}, {"  Bo  ", "Bo"}, {"Jo Ann", "Jo Ann"},
        {"<b>Max</b>", "bMax/b"}, {"Abcdefghijklmnopqrs", "Abcdefghijklmnop"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without the wipe the second pass would count as a later launch and show the warning, not
        // the name entry.
        PlayerPrefs::DeleteAll();
        StartIntro();
        Step();
        ScriptedInput::Type(c.typed);
        Step();
        Key(KeyCode::Return);
        EXPECT_EQ(PlayerPrefs::GetString(prefs::name), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
        // Key has already run two frames, so this stops 178 frames after the press, just short of
        // three seconds. The four steps that follow carry it to 182.
        Step(3 * kSecond - 4);
        EXPECT_EQ(scene().name(), "intro");
        Step(4);
        EXPECT_EQ(scene().name(), "tutorial1");
    }
}

TEST_F(IntroTest, TheConfirmButtonAndTheOnScreenKeyboardEnterTheNameByPointerAndTouch) {
    StartIntro();
    Step();
    Click("NameField");
    ScriptedInput::Type("Kim");
    Step();
    Click("Confirm");
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Kim");

    PlayerPrefs::DeleteAll();
    Input::state().SetTouchSupported(true);
    StartIntro();
    Step();
    // The X is there to be deleted: Z, O, E, X, Back, Space and Q leave "ZOE Q".
    for (const char* key : {"Key Z", "Key O", "Key E", "Key X", "Key Back", "Key Space", "Key Q"}) Tap(key);
    Tap("Key OK");
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "ZOE Q");
    // A failed lookup in Tap returns from Tap alone, so the flag is still reset when a key is
    // missing.
    Input::state().SetTouchSupported(false);
}

TEST_F(IntroTest, OnTheFirstLaunchSpaceTypesIntoTheNameInsteadOfConfirmingIt) {
    StartIntro();
    Step();
    ScriptedInput::Type("Li ");
    // Sends the key without any text. The single space in the final name comes from the typed "Li
    // ".
    Key(KeyCode::Space);
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Guest") << "not confirmed yet";
    ScriptedInput::Type("Na");
    Key(KeyCode::Return);
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Li Na");
}

TEST_F(IntroTest, AReturningPlayerSeesTheWarningAndReachesTheMenuAfterThreeSecondsOrTwoSecondsAfterContinue) {
    Returning(3);
    StartIntro();
    Step();
    EXPECT_NE(Visible("Continue"), nullptr);
    EXPECT_EQ(Visible("NameField"), nullptr);
    // The timer starts in the intro's first frame; two have been stepped.
    const int toMenu = StepUntilScene("menu", 4 * kSecond) + 2;
    EXPECT_GE(toMenu, 3 * kSecond) << "not before three seconds";
    EXPECT_LE(toMenu, 3 * kSecond + 2) << "within a frame or two of three seconds";

    struct Pass { const char* how; std::function<void()> act; };
    const Pass passes[] = {{"continue button", [&] { Click("Continue"); }},
                           {"Return", [&] { Key(KeyCode::Return); }},
                           {"Space", [&] { Key(KeyCode::Space); }},
                           {"Escape", [&] { Key(KeyCode::Escape); }}};
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.how);
        // Each pass is one more launch of the same returning player, so the store needs no new
        // preparation.
        StartIntro();
        p.act();  // the release lands in the second of its two frames
        Step();
        EXPECT_EQ(scene().name(), "intro") << "continue does not leave at once";
        EXPECT_EQ(Visible("Continue"), nullptr);
        EXPECT_EQ(TextOf("Text"), "Loading...") << "the leaving screen shows while the menu timer runs";
        // Counted from the frame of the release; the start timer's three seconds would come
        // a second later.
        const int afterContinue = StepUntilScene("menu", 3 * kSecond) + 1;
        EXPECT_GE(afterContinue, 2 * kSecond - 1) << "not before two seconds";
        EXPECT_LE(afterContinue, 2 * kSecond + 2) << "within a frame or two of two seconds";
    }
}

TEST_F(IntroTest, EveryLaterLaunchCountsOneMoreAndEveryLaunchWritesTheScreenSize) {
    StartIntro();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
    // Each size differs from the one before, so a value left over from the previous launch cannot
    // pass.
    const Resolution sizes[] = {{1280, 960}, {2340, 1080}, {1920, 1080}};
    int expected = 1;
    for (const Resolution& r : sizes) {
        Screen::SetResolution(r.width, r.height, false);
        StartIntro();
        ++expected;
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), expected);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::screen_width), r.width);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::screen_height), r.height);
    }
    Screen::SetResolution(1280, 720, false);
}

TEST_F(IntroTest, AReturningLaunchAppliesTheStoredQuality) {
    Returning(1);
    PlayerPrefs::SetInt(prefs::quality, 2);
    // Starts from a level other than the stored one, so reading 2 afterwards shows that the intro
    // applied it.
    QualitySettings::SetQualityLevel(0);
    StartIntro();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(1);
}

}  // namespace
}  // namespace hf::testing
