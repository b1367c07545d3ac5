// The menu's settings screen, played through the pointer: every widget shows and writes its
// key, the lists and sliders act at once where they have an effect, and the reset of all data
// asks first, then leads to an intro that behaves as on a fresh install.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/frontend/Intro.h"
#include "game/match/TeamColors.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/settings/Settings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "game/frontend/FrontEndFixture.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// Opens the settings from the menu, works each widget, and checks the stored key together with the
// live effect on the frame cap, quality, palette, display or mixer. Widget names repeat between
// rows, so most are reached by a path below this card through At, ClickAt and Widget. ClickAt
// needs its target visible, so the right tab has to be opened first. Display, cap and quality are
// shared by the whole process, so the fixture swaps in a headless display and restores the rest
// afterwards. Later tests cover the reset of all data and the volume applied at start-up.
constexpr const char* kCard = "Settings/Card/";

class SettingsScreenTest : public FrontEndFixture {
protected:
    // The screen, the cap and the quality are the process's: each test has its own and puts
    // them back.
    void SetUp() override {
        FrontEndFixture::SetUp();
        // The cap and quality are noted before the menu is opened, because loading the menu
        // already applies the stored cap.
        fps_ = Application::targetFrameRate();
        quality_ = QualitySettings::GetQualityLevel();
        Screen::SetDisplayBackend(&display_);
    }
    void TearDown() override {
        // The display is a member of this fixture, so Screen has to let go of it before the
        // fixture is destroyed.
        Screen::SetDisplayBackend(nullptr);
        Application::SetTargetFrameRate(fps_);
        QualitySettings::SetQualityLevel(quality_);
        FrontEndFixture::TearDown();
    }
    void OpenSettings() {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().scenes().LoadNow("menu");
        Step(2);
        Click("Settings");
        Step(20);
    }
    // A settings object by its path on the card, shown or not.
    GameObject* Find(const std::string& path) {
        Transform* t = scene().Find("Canvas")->transform().Find(kCard + path);
        return t ? &t->gameObject() : nullptr;
    }
    GameObject& At(const std::string& path) {
        GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    void ClickAt(const std::string& path) {
        GameObject* go = Find(path);
        // A fatal check in a helper leaves only the helper, so the caller's own checks still run
        // after a failed click.
        ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is not visible";
        // Aiming at the centre of the rectangle sends the click through the same hit test as a
        // player's, so a widget covered by another would not receive it.
        ScriptedInput::SetMousePosition(go->GetComponent<RectTransform>()->GetScreenRect().center());
        ScriptedInput::PressMouse(0);
        // Press and release fall in separate frames, so the interface sees the button go down and
        // then come up.
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    }
    void Tab(const char* name) { Click(std::string("Tab ") + name); }
    // Fetches a component of the object at the path; the object need not be visible, so values can
    // be read on any page.
    template <class T>
    T& Widget(const std::string& path) {
        return *At(path).GetComponent<T>();
    }

private:
    HeadlessDisplay display_;
    int fps_ = 0;
    int quality_ = 1;
};

TEST_F(SettingsScreenTest, EveryOnOffSwitchWritesItsKeyAndASecondClickRestoresIt) {
    OpenSettings();
    // Checked before any tab is clicked, as the loop below opens its own tabs.
    ASSERT_NE(Visible("Page GAME"), nullptr) << "the first page shows first";
    struct Case {
        const char* tab;
        const char* row;
        const char* key;
    };
    const Case cases[] = {{"GAME", "Item auto_shoot", "auto_shoot"}, {"GAME", "Item aim_assist", "aim_assist"},
                          {"GAME", "Switch blood", "blood"},         {"GRAPHICS", "Switch blur", "blur"},
                          {"GRAPHICS", "Switch ambient", "ambient"}, {"SOUND", "Switch sound", "sound"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Tab(c.tab);
        // Gives, for instance, "Page GAME/Switch blood/Switch", which holds both an On and an Off
        // face.
        const std::string sw = std::string("Page ") + c.tab + "/" + c.row + "/Switch";
        // The starting value is read and not assumed, so the case works for switches that begin on
        // as well as off.
        const int first = PlayerPrefs::GetInt(c.key);
        EXPECT_EQ(At(sw + "/On").activeSelf(), first == 1);
        ClickAt(sw);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), first == 1 ? 0 : 1);
        EXPECT_EQ(At(sw + "/On").activeSelf(), first != 1);
        // The faces must swap: exactly one of On and Off is active after the click.
        EXPECT_EQ(At(sw + "/Off").activeSelf(), first == 1);
        ClickAt(sw);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), first);
    }
}

TEST_F(SettingsScreenTest, TheFrameRateQualityAndPaletteListsActAtOnce) {
    OpenSettings();
    EXPECT_EQ(Application::targetFrameRate(), 120) << "the menu applies the stored cap, option 0";
    Tab("GRAPHICS");
    ClickAt("Page GRAPHICS/List max_fps/Shown");
    // The open list sits under Lists, apart from its page, and can be clicked only once the click
    // on Shown has opened it.
    ClickAt("Lists/Options max_fps/Option 2");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::max_fps), 2);
    // The options run from fast to slow: option 0 is 120 frames a second, option 2 is 60 and
    // option 3 is 30.
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Widget<Text>("Page GRAPHICS/List max_fps/Shown/Text").text, "60 FPS");
    // Choosing an option also closes the list.
    EXPECT_FALSE(At("Lists/Options max_fps").activeSelf());
    ClickAt("Page GRAPHICS/List quality/Shown");
    ClickAt("Lists/Options quality/Option 0");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::quality), 0);
    Tab("GAME");
    ClickAt("Page GAME/List palette/Shown");
    ClickAt("Lists/Options palette/Option 1");
    EXPECT_EQ(TeamColors::palette(), TeamColors::kOrangeBlue);
    EXPECT_EQ(PlayerPrefs::GetInt(TeamColors::kPrefKey), 1);
    // The palette is static and the tear-down does not restore it, so the test does.
    TeamColors::SetPalette(TeamColors::kRedBlue);
}

TEST_F(SettingsScreenTest, TheMenuCapsTheFrameRateAtTheStoredOptionWhenItStarts) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    // Only the key is set and the settings screen stays closed, so the cap has to come from the
    // menu itself.
    PlayerPrefs::SetInt(prefs::max_fps, 3);
    engine().scenes().LoadNow("menu");
    Step();
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(SettingsScreenTest, TheHapticsButtonStepsThroughItsThreeLevels) {
    OpenSettings();
    const std::string button = "Page GAME/Vibration/Switch";
    EXPECT_EQ(Widget<Text>(button + "/On/Text").text, "ON");
    // The store starts at level 1, so one full round reads 2, 0, 1 and ends where it began.
    for (const int level : {2, 0, 1}) {
        ClickAt(button);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::vibration), level);
    }
}

TEST_F(SettingsScreenTest, EveryOnOffFaceOnTheGamePageHasOneStyleTheHapticsAtEachLevelToo) {
    OpenSettings();
    // The face each switch shows: bold on its "On" face, plain on its "Off" face, one size.
    const auto check = [&] {
        for (Text* t : scene().FindObjectsOfType<Text>()) {
            // Hidden texts and captions that are empty or all spaces show nothing, so their style
            // is not judged.
            if (!t->gameObject().activeInHierarchy() || t->text.find_first_not_of(' ') == std::string::npos) continue;
            // Inside a switch: on its "On" face or elsewhere on it.
            bool inSwitch = false;
            bool onFace = false;
            // Climbs through all the parents, because a caption may sit deeper than directly on
            // its face; texts with no Switch above them are left out.
            for (Transform* p = t->transform().parent(); p; p = p->parent()) {
                if (p->gameObject().name() == "On") onFace = true;
                if (p->gameObject().name() == "Switch") inSwitch = true;
            }
            if (!inSwitch) continue;
            // From a caption on a face, three steps up pass the face and the switch and reach the
            // row, whose name tells a failure apart.
            SCOPED_TRACE(t->transform().parent()->parent()->parent()->gameObject().name() + " '" + t->text + "'");
            EXPECT_EQ(t->fontStyle, onFace ? Text::FontStyle::Bold : Text::FontStyle::Normal);
            EXPECT_FLOAT_EQ(t->fontSize, 34.0f);
        }
        int labels = 0;
        // Counts captions that are active and not blank; two would mean that two faces are drawn
        // over each other.
        for (Text* t : At("Page GAME/Vibration/Switch").GetComponentsInChildren<Text>()) labels += t->gameObject().activeInHierarchy() && t->text.find_first_not_of(' ') != std::string::npos ? 1 : 0;
        EXPECT_EQ(labels, 1) << "the haptics button shows one caption";
    };
    check();
    // Three clicks go through all the levels and back to the first, with the style checked after
    // each.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(PlayerPrefs::GetInt(prefs::vibration));
        ClickAt("Page GAME/Vibration/Switch");
        check();
    }
}

TEST_F(SettingsScreenTest, TheSlidersStoreTheirValueAndTheVolumeReachesTheMixer) {
    OpenSettings();
    // Setting the value directly stands in for a drag, and the key and the label must both follow
    // from the slider's change alone.
    Widget<Slider>("Page GAME/HudScale/Slider").SetValue(120.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("hud_scale"), 120);
    EXPECT_EQ(Widget<Text>("Page GAME/HudScale/Value").text, "120%");
    Widget<Slider>("Page GAME/Mouse/Slider").SetValue(9.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::mouse), 9);
    Widget<Slider>("Page GAME/Sensitivity/Slider").SetValue(11.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::sensitivity), 11);
    Tab("SOUND");
    EXPECT_EQ(Widget<Slider>("Page SOUND/Volume/Slider").value(), 7.0f) << "the first-launch volume";
    Widget<Slider>("Page SOUND/Volume/Slider").SetValue(3.0f);
    // The volume is stored as a float, unlike the other sliders here, which store whole numbers.
    EXPECT_EQ(PlayerPrefs::GetFloat(prefs::volume), 3.0f);
    float level = 0.0f;
    ASSERT_TRUE(AudioMixer::main().GetFloat("volume", level));
    // The mixer receives the number on the slider's own scale: 3 on the slider is 3 in the mixer.
    EXPECT_NEAR(level, 3.0f, 1e-4f);
}

TEST_F(SettingsScreenTest, FullScreenAndTheWindowSizeGoToTheDisplayAndTheStore) {
    OpenSettings();
    Tab("GRAPHICS");
    EXPECT_FALSE(Screen::fullScreen());
    ClickAt("Page GRAPHICS/FullScreen/TurnOn");
    EXPECT_TRUE(Screen::fullScreen());
    // Two buttons share the job, and the one that would undo the current state is the one shown.
    EXPECT_TRUE(At("Page GRAPHICS/FullScreen/TurnOff").activeSelf());
    ClickAt("Page GRAPHICS/FullScreen/TurnOff");
    EXPECT_FALSE(Screen::fullScreen());
    Settings& settings = *scene().FindObjectOfType<Settings>();
    // A fatal check, because back() on an empty list is undefined.
    ASSERT_FALSE(settings.final_res.empty());
    for (const Resolution& r : settings.final_res) EXPECT_GT(r.width, Settings::kShortestListedWidth);
    const Resolution pick = settings.final_res.back();
    // The dropdown's entries follow final_res in order, so the last index picks the same
    // resolution as back().
    Widget<Dropdown>("Page GRAPHICS/Resolution/Dropdown").SetValue(static_cast<int>(settings.final_res.size()) - 1);
    EXPECT_EQ(Screen::width(), pick.width);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::screen_width), pick.width);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::screen_height), pick.height);
}

// A window on a display whose only mode is the screen's own size, as under a desktop or Xvfb.
class OneModeDisplay final : public DisplayBackend {
public:
    // The window's size is kept apart from the one mode in supported(), so a list built only from
    // modes would miss it.
    Resolution window{1280, 720, 60};
    Resolution current() const override { return window; }
    std::vector<Resolution> supported() const override { return {{2400, 1200, 60}}; }
    void SetResolution(int width, int height, bool) override { window = {width, height, 60}; }
    bool fullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    void SetVSyncCount(int) override {}
    int vSyncCount() const override { return 0; }
};

TEST_F(SettingsScreenTest, TheWindowSizeShowsTheWindowsSizeNotTheScreensMode) {
    OneModeDisplay display;
    // Takes the place of the fixture's display for this test. It is a local, so it is detached
    // again at the end, before it goes out of scope.
    Screen::SetDisplayBackend(&display);
    struct Case { Resolution window; int index; };
    // The list runs from narrow to wide around the 2400 mode: windows 1280 and 2340 wide come
    // before it at 0, and 2560 comes after it at 1. A window of exactly 2400x1200 is the mode
    // itself, so the list has one entry.
    for (const Case c : {Case{{1280, 720, 60}, 0}, Case{{2340, 1080, 60}, 0}, Case{{2560, 1440, 60}, 1}, Case{{2400, 1200, 60}, 0}}) {
        SCOPED_TRACE(Settings::Label(c.window));
        // The window is set before the menu loads, because the list is filled from the size it has
        // then.
        display.window = c.window;
        OpenSettings();
        Tab("GRAPHICS");
        const Dropdown& list = Widget<Dropdown>("Page GRAPHICS/Resolution/Dropdown");
        ASSERT_NE(list.captionText, nullptr);
        EXPECT_EQ(list.captionText->text, Settings::Label(c.window));
        EXPECT_EQ(list.value(), c.index);
        const Settings& settings = *scene().FindObjectOfType<Settings>();
        EXPECT_EQ(settings.final_res.size(), c.window.width == 2400 ? 1u : 2u) << "the window is offered once";
        // List entries and resolutions must match one to one, since the chosen index is used to
        // look up the size.
        EXPECT_EQ(settings.final_res.size(), list.options.size());
    }
    Screen::SetDisplayBackend(nullptr);
}

TEST_F(SettingsScreenTest, TheKeysButtonOpensTheControlsScene) {
    OpenSettings();
    ClickAt("Page GAME/Controls/OpenControls");
    ASSERT_GE(StepUntilScene("controls", 3), 0);
}

TEST_F(SettingsScreenTest, TheResetAsksFirstAndKeepingChangesNothing) {
    OpenSettings();
    // A value that differs from a fresh store, so any clearing would show.
    PlayerPrefs::SetInt(prefs::win_streak, 4);
    Tab("MORE");
    ClickAt("Page MORE/Reset/ResetAll");
    // The first button only brings up the question; the wiping waits for ResetYes.
    ASSERT_TRUE(At("ResetQuestion").activeSelf());
    ClickAt("ResetQuestion/ResetNo");
    EXPECT_FALSE(At("ResetQuestion").activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 4);
    EXPECT_EQ(scene().name(), "menu");
}

TEST_F(SettingsScreenTest, TheResetOfAllDataLeadsToAnIntroThatBehavesAsAFreshInstall) {
    TempFolder folder;
    // The data path is set before the menu loads, so whatever the game reads, writes or deletes
    // stays inside the temporary folder.
    Application::SetPersistentDataPath(folder.path());
    WriteBytes(folder / "Quest0.json", "{}");
    WriteBytes(folder / "stats.json", "{}");
    // A file that is not one of the game's, to show that the reset picks its files by name and
    // does not empty the folder.
    WriteBytes(folder / "notes.txt", "kept");
    OpenSettings();
    PlayerPrefs::SetInt(prefs::win_streak, 4);
    PlayerPrefs::SetInt(prefs::xp, 5000);
    // These cover different kinds of key: plain values, one built from an index, and a text for a
    // key binding.
    PlayerPrefs::SetInt(prefs::HeroKey(2), 77);
    PlayerPrefs::SetString("key_jump", "J");
    Tab("MORE");
    ClickAt("Page MORE/Reset/ResetAll");
    ClickAt("ResetQuestion/ResetYes");
    ASSERT_GE(StepUntilScene("intro", 3), 0);
    Step();
    EXPECT_TRUE(scene().FindObjectOfType<Intro>()->first_enterance) << "the name entry of a first launch";
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
    // The intro has already written the first-launch defaults, so xp reads 100 and not 0, and the
    // launch count stands at 1.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 100);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HeroKey(2)), 0);
    // HasKey tells a removed binding from one that is merely blank.
    EXPECT_FALSE(PlayerPrefs::HasKey("key_jump"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Quest0.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "stats.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")) << "only the game's own files go";
    Application::SetPersistentDataPath("");
}

TEST_F(SettingsScreenTest, TheStartUpVolumeIsTheStoredOneOrTheFirstLaunchOneBeforeAFirstLaunch) {
    struct Case {
        int launch;
        float stored;
        float applied;
    };
    LogCapture log;
    // Before a first launch the stored 0 means nothing yet, so 7 applies. After it, 2 is used as
    // stored, and 0 is a real choice of silence. A stored 55 is out of range and falls back to 7.
    for (const Case c : {Case{0, 0.0f, 7.0f}, Case{3, 2.0f, 2.0f}, Case{3, 0.0f, 0.0f}, Case{3, 55.0f, 7.0f}}) {
        // A new store for each case keeps the values of the one before from leaking in.
        PlayerPrefs::UseMemoryStore();
        PlayerPrefs::SetInt(prefs::launch, c.launch);
        PlayerPrefs::SetFloat(prefs::volume, c.stored);
        // Called with no scene loaded, so the volume must come from the store alone.
        Settings::ApplyStoredVolume();
        float level = -1.0f;
        ASSERT_TRUE(AudioMixer::main().GetFloat("volume", level));
        EXPECT_NEAR(level, c.applied, 1e-4f) << c.launch << " " << c.stored;
    }
}

}  // namespace
}  // namespace hf::testing
