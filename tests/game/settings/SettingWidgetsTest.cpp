// The settings widgets on a hand-built page: each reads its key when it starts, writes it when
// changed, and shows what it holds; stored values the widget cannot show fall back safely.
#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "game/settings/ListSetting.h"
#include "game/settings/QualityManager.h"
#include "game/settings/SensitivitySetting.h"
#include "game/settings/SettingItem.h"
#include "game/settings/SwitchSetting.h"
#include "game/settings/VibrationSetting.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Gives each test an empty memory store and builders for the widgets. The builders only create and
// wire objects; the widgets start at the next Step, so a test can store values and set key names
// in between.
class SettingWidgetsTest : public EngineFixture {
protected:
    // The cap and the quality level are the process's: put back after each test.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        fps_ = Application::targetFrameRate();
        quality_ = QualitySettings::GetQualityLevel();
    }
    void TearDown() override {
        Application::SetTargetFrameRate(fps_);
        QualitySettings::SetQualityLevel(quality_);
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }
    int fps_ = 0;
    int quality_ = 1;
    // An object with `T` and its two faces, started by one frame.
    template <class T>
    T& WithFaces(GameObject*& on, GameObject*& off) {
        Scene& s = scene();
        GameObject& go = s.CreateGameObject("Widget");
        on = &s.CreateGameObject("On", &go.transform());
        off = &s.CreateGameObject("Off", &go.transform());
        T& widget = go.AddComponent<T>();
        widget.on = on;
        widget.off = off;
        // No frame has run yet, so the caller still has time to set the widget's key name before
        // its start reads the store.
        return widget;
    }
    // Builds a list bound to the frame rate key; a test for another key must change `name` before
    // the first Step. Without a manager the list has to apply its choice on its own.
    ListSetting& List(const std::vector<std::string>& options, bool fps, QualityManager* manager = nullptr) {
        GameObject& go = scene().CreateGameObject("List");
        ListSetting& list = go.AddComponent<ListSetting>();
        list.name = std::string(prefs::max_fps);
        list.settings = options;
        list.fpsMode = fps;
        list.manager = manager;
        Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas");
        list.text = &UiBuilder::CreateText(canvas, "Shown", " ");
        // Stands for the part that folds out; the tests look only at whether it is active.
        list.list = &scene().CreateGameObject("Options");
        return list;
    }
};

TEST_F(SettingWidgetsTest, TogglingASwitchTwiceRestoresTheStoredValueAndTheFacesFollow) {
    LoadEmpty();
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    PlayerPrefs::SetInt("blood", 1);
    SwitchSetting& sw = WithFaces<SwitchSetting>(on, off);
    sw.name = "blood";
    PlayerPrefs::SetInt("aim_assist", 1);
    GameObject* itemOn = nullptr;
    GameObject* itemOff = nullptr;
    SettingItem& item = WithFaces<SettingItem>(itemOn, itemOff);
    item.id = "aim_assist";
    // One frame starts both widgets, after their keys and names are set.
    Step();
    // Wraps the two toggle methods in a common function, so two unrelated widget classes go
    // through the same checks.
    struct Case {
        const char* key;
        std::function<void()> toggle;
        GameObject* on;
        GameObject* off;
    };
    // Copies the face pointers, so the table must come after WithFaces has filled them in.
    const Case cases[] = {{"blood", [&] { sw.SwitchState(); }, on, off},
                          {"aim_assist", [&] { item.ToggleButtons(); }, itemOn, itemOff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.on->activeSelf());
        EXPECT_FALSE(c.off->activeSelf());
        c.toggle();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0);
        EXPECT_FALSE(c.on->activeSelf());
        EXPECT_TRUE(c.off->activeSelf());
        c.toggle();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
        EXPECT_TRUE(c.on->activeSelf());
        EXPECT_FALSE(c.off->activeSelf());
    }
}

TEST_F(SettingWidgetsTest, AnyStoredValueButOneShowsASwitchOff) {
    LoadEmpty();
    // A new widget for each value, because the stored value is read at the start. The widgets of
    // earlier rounds stay in the scene with the same key, which does no harm as long as starting
    // writes nothing.
    for (int stored : {0, 2, -1}) {
        PlayerPrefs::SetInt("blur", stored);
        GameObject* on = nullptr;
        GameObject* off = nullptr;
        SwitchSetting& sw = WithFaces<SwitchSetting>(on, off);
        sw.name = "blur";
        Step();
        EXPECT_FALSE(sw.active) << stored;
        EXPECT_TRUE(off->activeSelf()) << stored;
        EXPECT_EQ(PlayerPrefs::GetInt("blur"), stored) << "only a change is written";
    }
}

TEST_F(SettingWidgetsTest, TheFrameRateListCapsTheFrameRateAtTheChosenOptionAndShowsFps) {
    LoadEmpty();
    QualityManager& manager = scene().CreateGameObject("Quality").AddComponent<QualityManager>();
    // The stored number is an index into the options, not a rate: 1 picks "60", which gives the
    // caption "60 FPS" and a cap of 60.
    PlayerPrefs::SetInt(prefs::max_fps, 1);
    ListSetting& list = List({"30", "60", "144"}, true, &manager);
    // List and manager point at each other, and both links must be in place before the first frame
    // starts them.
    manager.fpsSetting = &list;
    Step();
    EXPECT_EQ(list.text->text, "60 FPS");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(manager.maxFps, 60);
    list.Expand();
    EXPECT_TRUE(list.list->activeSelf());
    // Index 2 picks "144": the caption, the cap and the stored index all change in this one call,
    // and the list folds.
    list.ChangeState(2);
    EXPECT_EQ(list.text->text, "144 FPS");
    EXPECT_EQ(Application::targetFrameRate(), 144);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::max_fps), 2);
    EXPECT_FALSE(list.list->activeSelf()) << "a choice folds the list";
    EXPECT_FALSE(list.expanded);
}

TEST_F(SettingWidgetsTest, AStoredIndexOutsideTheOptionsFallsBackToOptionZeroWithoutRewritingIt) {
    LoadEmpty();
    // 3 is the first index past three options, 40 is far outside, and -1 lies below the start.
    for (int stored : {3, 40, -1}) {
        SCOPED_TRACE(stored);
        LogCapture log;
        PlayerPrefs::SetInt(prefs::max_fps, stored);
        ListSetting& list = List({"30", "60", "144"}, true);
        Step();
        EXPECT_EQ(list.state, 0);
        EXPECT_EQ(list.text->text, "30 FPS");
        // The list was given no manager, so the fallback cap must be applied without one.
        EXPECT_EQ(Application::targetFrameRate(), 30);
        EXPECT_TRUE(log.Contains("Saving system error", LogLevel::Error));
        // The bad index stays stored; only a choice made by the player would replace it.
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::max_fps), stored);
    }
}

TEST_F(SettingWidgetsTest, TheQualityManagerCapsAtTheStoredOptionAndAtOptionZeroWhenItNamesNone) {
    LoadEmpty();
    struct Case {
        int stored;
        int cap;
        bool error;
    };
    // Index 2 names "144", so the cap is 144 without an error; index 9 names nothing, so option 0
    // gives 30 and the error line.
    for (const Case c : {Case{2, 144, false}, Case{9, 30, true}}) {
        LogCapture log;
        PlayerPrefs::SetInt(prefs::max_fps, c.stored);
        GameObject& go = scene().CreateGameObject("Quality");
        QualityManager& manager = go.AddComponent<QualityManager>();
        // The options only: the list itself stays inactive, as on a closed settings screen.
        GameObject& holder = scene().CreateGameObject("Hidden");
        // Switched off before the list is added, so the cap seen below can be credited to the
        // manager and not to the list.
        holder.SetActive(false);
        ListSetting& list = holder.AddComponent<ListSetting>();
        list.settings = {"30", "60", "144"};
        manager.fpsSetting = &list;
        Step();
        EXPECT_EQ(Application::targetFrameRate(), c.cap) << c.stored;
        EXPECT_EQ(log.Contains("Saving system error"), c.error) << c.stored;
    }
}

TEST_F(SettingWidgetsTest, AFrameRateOptionThatIsNoNumberLeavesTheCapAsItIs) {
    LoadEmpty();
    // 75 is not among the options tried here, so a cap that was changed by mistake would show.
    Application::SetTargetFrameRate(75);
    // Index 0 is valid for the one-option lists below, so a refusal can come only from the
    // option's text.
    PlayerPrefs::SetInt(prefs::max_fps, 0);
    LogCapture log;
    // A number followed by other text is refused as a whole, and so is zero; "60fps" does not pass
    // as 60.
    for (const char* bad : {"fast", "60fps", "0", ""}) {
        EXPECT_FALSE(QualityManager::ParseFps(bad).has_value()) << bad;
        EXPECT_FALSE(QualityManager::ApplyStoredCap({bad}));
    }
    EXPECT_EQ(Application::targetFrameRate(), 75);
    // An empty optional never equals a number, so this checks both that "90" parses and that it
    // gives 90.
    EXPECT_EQ(QualityManager::ParseFps("90"), 90);
}

TEST_F(SettingWidgetsTest, TheQualityListSetsTheRenderQualityLevel) {
    LoadEmpty();
    PlayerPrefs::SetInt(prefs::quality, 0);
    ListSetting& list = List({"Low", "Medium", "High"}, false);
    // The helper bound the list to the frame rate key; this must be replaced before Step, or the
    // list would read the wrong value.
    list.name = std::string(prefs::quality);
    list.qualityMode = true;
    Step();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(list.text->text, "Low");
    // The index itself is the quality level: choosing "High" at index 2 sets level 2 and stores 2.
    list.ChangeState(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::quality), 2);
}

TEST_F(SettingWidgetsTest, TheHapticsSettingCyclesThroughItsThreeLevelsAndCaptions) {
    LoadEmpty();
    PlayerPrefs::SetInt(prefs::vibration, 0);
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    VibrationSetting& v = WithFaces<VibrationSetting>(on, off);
    Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas");
    v.text = &UiBuilder::CreateText(canvas, "Caption", " ");
    // The captions are indexed by the level, so their order must follow the stored numbers 0, 1
    // and 2.
    v.stateNames = {"Off", "On", "Extra"};
    Step();
    EXPECT_EQ(v.text->text, "Off");
    EXPECT_TRUE(off->activeSelf());
    struct Step_ {
        int stored;
        const char* caption;
        bool on;
    };
    // Starting from 0, the steps run 1, 2, 0, 1, so the wrap after the last level is covered.
    // Levels 1 and 2 both show the on face; only 0 shows the off face.
    for (const Step_ s : {Step_{1, "On", true}, Step_{2, "Extra", true}, Step_{0, "Off", false}, Step_{1, "On", true}}) {
        v.ChangeState();
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::vibration), s.stored);
        EXPECT_EQ(v.text->text, s.caption);
        EXPECT_EQ(on->activeSelf(), s.on);
        EXPECT_EQ(off->activeSelf(), !s.on);
    }
}

TEST_F(SettingWidgetsTest, AHapticsLevelOutsideTheThreeShowsOffWithTheErrorLine) {
    LoadEmpty();
    LogCapture log;
    PlayerPrefs::SetInt(prefs::vibration, 7);
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    VibrationSetting& v = WithFaces<VibrationSetting>(on, off);
    // Neither a caption text nor level names are set here, so the widget has to start and change
    // without them.
    Step();
    EXPECT_EQ(v.state, 0);
    EXPECT_TRUE(log.Contains("Saving system error"));
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::vibration), 7);
    v.ChangeState();
    // The change counts from the level shown, not from the stored 7: 0 moves on to 1, and this
    // first change overwrites the bad value.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::vibration), 1);
}

TEST_F(SettingWidgetsTest, ASensitivityOutsideTheSliderIsShownAndStoredClamped) {
    LoadEmpty();
    struct Case {
        int stored;
        int shown;
    };
    // Here the corrected value is written back, unlike in the lists and switches: 50 becomes 20
    // and -3 becomes 1, both on screen and in the store.
    for (const Case c : {Case{50, 20}, Case{-3, 1}, Case{7, 7}, Case{20, 20}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(prefs::sensitivity, c.stored);
        Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas");
        // The slider starts at its top, so a clamped value raises no change event of its own.
        Slider& slider = UiBuilder::CreateSlider(canvas, "Slider", 1.0f, 20.0f, 20.0f);
        SensitivitySetting& s = slider.gameObject().AddComponent<SensitivitySetting>();
        s.slider = &slider;
        s.sliderText = &UiBuilder::CreateText(canvas, "Value", " ");
        // For a stored 50 the slider already stands at 20 and does not move, so the start itself
        // must update the key and the caption.
        Step();
        EXPECT_EQ(slider.value(), static_cast<float>(c.shown));
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::sensitivity), c.shown);
        EXPECT_EQ(s.sliderText->text, std::to_string(c.shown));
        // 12 differs from each value shown above, so this is a real change, and it must reach the
        // key and the caption through the slider's own event.
        slider.SetValue(12.0f);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::sensitivity), 12);
        EXPECT_EQ(s.sliderText->text, "12");
    }
}

}  // namespace
}  // namespace hf::testing
