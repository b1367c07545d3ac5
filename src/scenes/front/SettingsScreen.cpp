/*
 * Builds the settings card and binds its widgets to the components that store and apply values.
 * Build first makes Settings and finds or adds a QualityManager, then fills four stacked pages
 * through row helpers that take positions from a Page cursor. Most rows put a setting component on
 * their own object and give it pointers to its widgets; sliders and window controls mostly report
 * to the shared Settings. Creation order is also drawing order: pages, open lists, tabs and BACK,
 * then the credits and the reset question on top.
 */
#include "scenes/front/SettingsScreen.h"

#include <array>

#include "game/hud/HudScaler.h"
#include "game/match/TeamColors.h"
#include "game/settings/AudioSetting.h"
#include "game/settings/ListSetting.h"
#include "game/settings/QualityManager.h"
#include "game/settings/SensitivitySetting.h"
#include "game/settings/SettingItem.h"
#include "game/settings/SettingPanels.h"
#include "game/settings/Settings.h"
#include "game/settings/SwitchSetting.h"
#include "game/settings/VibrationSetting.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/StoredSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"

namespace hf {
namespace {

using namespace front;

// Each of the two columns takes half the width, 780, and a row keeps kColumnX free on both sides,
// which leaves it 700 wide.
constexpr Vector2 kCard{1560.0f, 800.0f};
constexpr float kColumnX = 40.0f;        // left edge of a column from its half's left edge
constexpr float kTopRow = -250.0f;       // centre of the first row from the card's top
// Rows are 86 high, so a step of 94 leaves a gap of 8. The sixth row of a column is centred at
// -250 - 5 * 94 = -720 and ends at -763, inside the 800 high card; a seventh would run over its
// bottom edge.
constexpr float kRowStep = 94.0f;
constexpr Vector2 kControl{300.0f, 76.0f};
// 400 plus the control's width of 300 is 700, so controls end flush with the row's right edge.
constexpr float kControlX = 400.0f;      // left edge of a row's control from the row's left
const Color kOnColor{0.2f, 0.62f, 0.32f, 1.0f};
const Color kOffColor{0.3f, 0.32f, 0.38f, 1.0f};
const Color kTab{0.16f, 0.22f, 0.36f, 0.95f};
const Color kOpenTab{0.2f, 0.45f, 0.9f, 1.0f};
const Color kDanger{0.62f, 0.2f, 0.22f, 1.0f};

// Where the rows of one page go, column by column; lists open on `overlay`, above every page.
struct Page {
    // Both rects must fill the card, since positions from Next are used unchanged on either of
    // them.
    RectTransform& rect;
    RectTransform& overlay;
    // Rows already handed out in each column; the columns fill independently.
    int rows[2] = {0, 0};

    // The anchored position (from the card's top left) of the next row of `column`.
    Vector2 Next(int column) {
        // Column 0 starts at 40 and column 1 at 40 + 780 = 820. Any value other than 0 counts as
        // the second column, but rows has just two entries, so pass 0 or 1.
        const float x = kColumnX + (column == 0 ? 0.0f : kCard.x * 0.5f);
        // The count goes up after it is read: the first call for a column gives -250, the second
        // -344.
        return {x, kTopRow - kRowStep * static_cast<float>(rows[column]++)};
    }
};

// Takes the next free place of the column, so the order of calls on a page is the order of its
// rows from top to bottom.
RectTransform& Row(Page& page, int column, const std::string& name, const std::string& caption) {
    const Vector2 at = page.Next(column);
    RectTransform& row = UiBuilder::CreateRect(page.rect, name, {kCard.x * 0.5f - 2.0f * kColumnX, 86.0f});
    Place(row, {0.0f, 1.0f}, at);
    // With the pivot at the middle of the left side, the position from Next means the row's left
    // edge and vertical centre.
    row.pivot = {0.0f, 0.5f};
    Label(row, "Caption", caption, 34.0f, {0.0f, 0.5f}, {0.0f, 0.0f}, {380.0f, 80.0f}, TextAnchor::MiddleLeft);
    return row;
}

Button& Control(RectTransform& row, const std::string& name, const std::string& label, const Color& color) {
    Button& b = ButtonAt(row, name, label, kControl, {0.0f, 0.5f}, {kControlX, 0.0f}, color);
    return b;
}

// A button with an "On" and an "Off" face; returns the button and both faces.
struct OnOff {
    // These are references to scene objects, so taking the address of a member gives the object's
    // own address, which stays good after the OnOff itself is gone.
    Button& button;
    GameObject& on;
    GameObject& off;
};

// Stacks two faces of equal size on one button. Both are left active here; the setting component
// that receives them has to show one and hide the other.
OnOff OnOffControl(RectTransform& row, const std::string& name, const std::string& onText = "ON",
                   const std::string& offText = "OFF") {
    // The button's own colour has zero alpha, so what the player sees is whichever face is active.
    Button& b = Control(row, name, "", Color{1.0f, 1.0f, 1.0f, 0.0f});
    Image& on = Panel(b, "On", kOnColor, kControl, {0.5f, 0.5f}, {0.0f, 0.0f});
    Label(on, "Text", onText, 34.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, kControl).fontStyle = Text::FontStyle::Bold;
    Image& off = Panel(b, "Off", kOffColor, kControl, {0.5f, 0.5f}, {0.0f, 0.0f});
    Label(off, "Text", offText, 34.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, kControl).color = kDim;
    return {b, on.gameObject(), off.gameObject()};
}

// A row for settings kept by a SettingItem, addressed by its id. SwitchRow looks the same but
// drives a SwitchSetting, which other code can listen to through onSwitched.
void ItemRow(Page& page, int column, const std::string& key, const std::string& caption) {
    RectTransform& row = Row(page, column, "Item " + key, caption);
    OnOff c = OnOffControl(row, "Switch");
    SettingItem& item = row.gameObject().AddComponent<SettingItem>();
    item.id = key;
    item.on = &c.on;
    item.off = &c.off;
    c.button.onClick.AddListener(item, &SettingItem::ToggleButtons);
}

// Returns the component so that a caller can attach more to the same switch, as BuildSoundPage
// does.
SwitchSetting& SwitchRow(Page& page, int column, std::string_view key, const std::string& caption) {
    RectTransform& row = Row(page, column, "Switch " + std::string(key), caption);
    OnOff c = OnOffControl(row, "Switch");
    SwitchSetting& s = row.gameObject().AddComponent<SwitchSetting>();
    s.name = std::string(key);
    s.on = &c.on;
    s.off = &c.off;
    c.button.onClick.AddListener(s, &SwitchSetting::SwitchState);
    return s;
}

// Makes a row whose button unfolds a list of options. The row lives on the page, but the options
// live on the overlay, so hiding the page does not fold them; the tab listeners in Build collapse
// them instead.
ListSetting& ListRow(Page& page, int column, std::string_view key, const std::string& caption,
                     const std::vector<std::string>& options) {
    // The position is needed twice, for the row and for the options on the overlay, so it is read
    // ahead here and the count is then put back.
    const Vector2 at = page.Next(column);
    --page.rows[column];  // Row takes the same place
    RectTransform& row = Row(page, column, "List " + std::string(key), caption);
    Button& shown = Control(row, "Shown", " ", UiBuilder::style().field);
    ListSetting& list = row.gameObject().AddComponent<ListSetting>();
    list.name = std::string(key);
    list.settings = options;
    list.text = shown.GetComponentInChildren<Text>();
    shown.onClick.AddListener(list, &ListSetting::Expand);
    // The unfolded options hang below the control, over every page.
    const float height = 70.0f * static_cast<float>(options.size()) + 12.0f;
    // For the first row of column 0 the anchor offset is 40 + 400 = 440 across and -250 - 38 =
    // -288 down, the lower edge of the control. Three options make the panel 3 * 70 + 12 = 222
    // high.
    Image& drop = Panel(page.overlay, "Options " + std::string(key), Color{0.08f, 0.1f, 0.14f, 0.98f},
                        {kControl.x, height}, {0.0f, 1.0f}, {at.x + kControlX, at.y - kControl.y * 0.5f});
    // Takes the pointer, so a click between two options does not fall through to a row underneath.
    drop.raycastTarget = true;
    for (size_t i = 0; i < options.size(); ++i) {
        // Entries are 64 high and 70 apart, at offsets -6, -76, -146 and so on, which leaves 6
        // between neighbours.
        Button& entry = ButtonAt(drop, "Option " + std::to_string(i), options[i], {kControl.x - 12.0f, 64.0f},
                                 {0.5f, 1.0f}, {0.0f, -6.0f - 70.0f * static_cast<float>(i)}, UiBuilder::style().button);
        // The index is captured by value because the loop variable is gone by the time of a click;
        // the list is a component and is captured by reference.
        entry.onClick.AddListener([&list, i] { list.ChangeState(static_cast<int>(i)); });
    }
    // Starts folded, and the component gets the object so it can show and hide it.
    drop.gameObject().SetActive(false);
    list.list = &drop.gameObject();
    return list;
}

// A slider with its value shown to its right; `suffix` follows the value.
Slider& SliderRow(Page& page, int column, const std::string& name, const std::string& caption, float low, float high,
                  Text*& valueText) {
    // Makes the slider at its lowest value with a blank text. Showing the stored value is left to
    // the caller or to the component that the slider is handed to.
    RectTransform& row = Row(page, column, name, caption);
    Slider& s = UiBuilder::CreateSlider(row, "Slider", low, high, low, {220.0f, 36.0f});
    // The slider covers 360 to 580 of the row and the value 590 to 700, so the two together end
    // where the other controls do.
    Place(*s.GetComponent<RectTransform>(), {0.0f, 0.5f}, {kControlX - 40.0f, 0.0f});
    // Whole steps mean that the casts to int in the listeners drop nothing.
    s.SetWholeNumbers(true);
    // The caller's pointer is overwritten by each call, so a caller that reuses one variable must
    // copy it before a listener captures it.
    valueText = &Label(row, "Value", " ", 34.0f, {0.0f, 0.5f}, {kControlX + 190.0f, 0.0f}, {110.0f, 70.0f},
                       TextAnchor::MiddleRight);
    valueText->fontStyle = Text::FontStyle::Bold;
    return s;
}

// Fills five rows in the first column and, outside a match, five in the second.
void BuildGamePage(Page& page, Settings& settings, const SettingsScreen::Options& o) {
    ItemRow(page, 0, std::string(prefs::auto_shoot), "Auto shoot");
    ItemRow(page, 0, std::string(prefs::aim_assist), "Aim assist");
    SwitchRow(page, 0, prefs::blood, "Blood");
    RectTransform& row = Row(page, 0, "Vibration", "Vibration");
    // Added before the control is built, because the "Off" face takes its caption from stateNames.
    VibrationSetting& v = row.gameObject().AddComponent<VibrationSetting>();
    // The level's caption is the "On" face's own label and "Off" has the first caption, so
    // every level reads like the faces of the other switches.
    OnOff c = OnOffControl(row, "Switch", " ", v.stateNames[0]);
    v.on = &c.on;
    v.off = &c.off;
    // Found by the name "Text" that OnOffControl gives the label of each face; renaming it there
    // breaks this lookup.
    v.text = c.on.transform().Find("Text")->gameObject().GetComponent<Text>();
    c.button.onClick.AddListener(v, &VibrationSetting::ChangeState);
    ListSetting& palette = ListRow(page, 0, TeamColors::kPrefKey, "Team colours", SettingsScreen::PaletteOptions());
    // Applies the chosen palette at once, using the option's position in PaletteOptions as its
    // number.
    palette.onChanged.AddListener([](int p) { TeamColors::SetPalette(p); });

    Text* value = nullptr;
    Slider& touch = SliderRow(page, 1, "Sensitivity", "Touch look", 1.0f, 20.0f, value);
    SensitivitySetting& sens = touch.gameObject().AddComponent<SensitivitySetting>();
    // SensitivitySetting gets both the slider and its text, so no listener or starting value is
    // set here.
    sens.slider = &touch;
    sens.sliderText = value;
    Slider& mouse = SliderRow(page, 1, "Mouse", "Mouse look", 0.0f, 10.0f, value);
    settings.mouseSlider = &mouse;
    mouse.onValueChanged.AddListener(settings, &Settings::UpdateMouseSlider);
    // A copy for the lambda, since `value` is pointed at the HUD row's text further down.
    Text* mouseValue = value;
    mouse.onValueChanged.AddListener([mouseValue](float f) { mouseValue->text = std::to_string(static_cast<int>(f)); });
    // The text listener runs on changes, so the first text is written by hand from the stored
    // number.
    mouseValue->text = std::to_string(PlayerPrefs::GetInt(prefs::mouse));
    Slider& hud = SliderRow(page, 1, "HudScale", "HUD size", static_cast<float>(HudScaler::kMinPercent),
                            static_cast<float>(HudScaler::kMaxPercent), value);
    const int percent = HudScaler::StoredPercent();
    // Set without notifying and before the listener is attached, so opening the screen does not
    // write the HUD scale back.
    hud.SetValueWithoutNotify(static_cast<float>(percent));
    value->text = std::to_string(percent) + "%";
    Text* hudValue = value;
    hud.onValueChanged.AddListener([hudValue](float f) {
        HudScaler::SetPercent(static_cast<int>(f));
        hudValue->text = std::to_string(static_cast<int>(f)) + "%";
    });
    // Everything after this return exists in the menu alone; a row that should also show over a
    // match has to be added above it.
    if (o.inMatch) return;  // the bots' level is set for a whole match
    ListRow(page, 1, prefs::difficulty, "Bots", SettingsScreen::DifficultyOptions());
    RectTransform& keys = Row(page, 1, "Controls", "Keys");
    Control(keys, "OpenControls", "CHANGE", UiBuilder::style().button)
        .onClick.AddListener([] { SceneManager::LoadScene(SettingsScreen::kControlsScene); });
}

// Both lists here are ListSettings switched to a special mode, and they share one QualityManager.
void BuildGraphicsPage(Page& page, Settings& settings, QualityManager& quality) {
    ListSetting& level = ListRow(page, 0, prefs::quality, "Quality", SettingsScreen::QualityOptions());
    level.qualityMode = true;
    level.manager = &quality;
    ListSetting& fps = ListRow(page, 0, prefs::max_fps, "Frame rate", SettingsScreen::FpsOptions());
    fps.fpsMode = true;
    fps.manager = &quality;
    // The link runs both ways: the manager also knows the frame rate list.
    quality.fpsSetting = &fps;
    SwitchRow(page, 0, prefs::blur, "Motion blur");
    SwitchRow(page, 0, prefs::ambient, "Ambient occlusion");

    RectTransform& res = Row(page, 1, "Resolution", "Window size");
    // Made without entries and handed to Settings, which also receives the player's choice.
    Dropdown& drop = UiBuilder::CreateDropdown(res, "Dropdown", {}, kControl);
    Place(*drop.GetComponent<RectTransform>(), {0.0f, 0.5f}, {kControlX, 0.0f});
    settings.resolutionDropdown = &drop;
    drop.onValueChanged.AddListener(settings, &Settings::SetResolution);
    RectTransform& full = Row(page, 1, "FullScreen", "Full screen");
    // Two buttons share one place, each captioned with the present state and doing the opposite:
    // the one reading "OFF" turns full screen on. Hence fullscreen_on holds the button that
    // switches it on, not the one shown while it is on.
    Button& turnOn = Control(full, "TurnOn", "OFF", kOffColor);
    Button& turnOff = Control(full, "TurnOff", "ON", kOnColor);
    turnOn.onClick.AddListener([&settings] { settings.SetFullscreen(true); });
    turnOff.onClick.AddListener([&settings] { settings.SetFullscreen(false); });
    settings.fullscreen_on = &turnOn.gameObject();
    settings.fullscreen_off = &turnOff.gameObject();
}

// The music and effects levels sit in the second column, beside the master volume.
void BuildBusSliders(Page& page, Settings& settings) {
    // The second column counts its own rows, so Music lines up with Volume at -250 and Effects
    // with Sound at -344.
    Text* musicValue = nullptr;
    Slider& music = SliderRow(page, 1, "Music", "Music", 0.0f, 10.0f, musicValue);
    settings.musicSlider = &music;
    // Each slider here has two listeners, one passing the level to Settings and one refreshing the
    // number beside it.
    music.onValueChanged.AddListener(settings, &Settings::SetMusicVolume);
    music.onValueChanged.AddListener([musicValue](float f) { musicValue->text = std::to_string(static_cast<int>(f)); });
    musicValue->text = std::to_string(static_cast<int>(StoredSettings::MusicVolume()));
    Text* effectsValue = nullptr;
    Slider& effects = SliderRow(page, 1, "Effects", "Effects", 0.0f, 10.0f, effectsValue);
    settings.effectsSlider = &effects;
    effects.onValueChanged.AddListener(settings, &Settings::SetEffectsVolume);
    effects.onValueChanged.AddListener(
        [effectsValue](float f) { effectsValue->text = std::to_string(static_cast<int>(f)); });
    effectsValue->text = std::to_string(static_cast<int>(StoredSettings::EffectsVolume()));
}

void BuildSoundPage(Page& page, Settings& settings, const SettingsScreen::Options& o) {
    Text* value = nullptr;
    Slider& volume = SliderRow(page, 0, "Volume", "Volume", 0.0f, 10.0f, value);
    settings.volumeSlider = &volume;
    volume.onValueChanged.AddListener(settings, &Settings::SetVolume);
    volume.onValueChanged.AddListener([value](float f) { value->text = std::to_string(static_cast<int>(f)); });
    value->text = std::to_string(static_cast<int>(StoredSettings::Volume()));
    SwitchSetting& sound = SwitchRow(page, 0, prefs::sound, "Sound");
    BuildBusSliders(page, settings);
    // The rest needs an object to act on, so without a listener no AudioSetting is made.
    if (!o.listener) return;
    AudioSetting& audio = sound.gameObject().AddComponent<AudioSetting>();
    audio.audioListenerObject = o.listener;
    // The state passed with the event is ignored; every switch simply calls Load again.
    sound.onSwitched.AddListener([&audio](bool) { audio.Load(); });
}

GameObject& BuildCredits(RectTransform& card, SettingPanels& panels) {
    // As large as the card and taking the pointer, so the tabs and rows beneath can be neither
    // seen clearly nor clicked while it is open.
    Image& credits = Panel(card, "Credits", Color{0.06f, 0.08f, 0.12f, 0.99f}, kCard, {0.5f, 0.5f}, {0.0f, 0.0f});
    credits.raycastTarget = true;
    Label(credits, "Title", "HEROFRONT", 64.0f, {0.5f, 1.0f}, {0.0f, -50.0f}, {1200.0f, 90.0f}).fontStyle =
        Text::FontStyle::Bold;
    Label(credits, "Lines",
          "Made by the Herofront studio.\n\nBuilt with SDL2, OpenGL, Bullet, Recast and Detour, OpenAL Soft,\n"
          "SQLite, Dear ImGui, GLM, nlohmann-json, Asio, CLI11, stb and the DejaVu fonts.\n\n"
          "Every shape, texture and sound is made by the game itself.",
          34.0f, {0.5f, 0.5f}, {0.0f, 20.0f}, {1400.0f, 420.0f})
        .color = kDim;
    ButtonAt(credits, "CloseCredits", "CLOSE", {320.0f, 90.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, UiBuilder::style().button)
        .onClick.AddListener(panels, &SettingPanels::CloseCredits);
    // Hidden until SettingPanels opens it.
    credits.gameObject().SetActive(false);
    return credits.gameObject();
}

// Reset of all data, behind a question: one stray click must not wipe the player's progress.
GameObject& BuildResetQuestion(RectTransform& card, Settings& settings) {
    Image& ask = Panel(card, "ResetQuestion", Color{0.06f, 0.08f, 0.12f, 0.99f}, {1000.0f, 440.0f}, {0.5f, 0.5f},
                       {0.0f, 0.0f});
    ask.raycastTarget = true;
    Label(ask, "Question", "Delete all progress?\nCoins, gems, heroes, levels and settings are lost.", 38.0f,
          {0.5f, 1.0f}, {0.0f, -50.0f}, {900.0f, 200.0f});
    // The two buttons are 320 wide and centred at -190 and 190, which leaves 60 between DELETE and
    // KEEP.
    ButtonAt(ask, "ResetYes", "DELETE", {320.0f, 96.0f}, {0.5f, 0.0f}, {-190.0f, 50.0f}, kDanger)
        .onClick.AddListener(settings, &Settings::ResetAllData);
    // The lambdas here and in BuildMoreOverlays capture the scene object behind this reference,
    // not a local, so they still work after the functions return.
    GameObject& question = ask.gameObject();
    ButtonAt(ask, "ResetNo", "KEEP", {320.0f, 96.0f}, {0.5f, 0.0f}, {190.0f, 50.0f}, UiBuilder::style().button)
        .onClick.AddListener([&question] { question.SetActive(false); });
    question.SetActive(false);
    return question;
}

// The rows of the last page; the credits and the question open over the whole card, so they
// are made after everything else on it (BuildMoreOverlays).
struct MoreButtons {
    Button* credits = nullptr;
    // Stays null over a match, and BuildMoreOverlays then makes no question either.
    Button* reset = nullptr;
};

MoreButtons BuildMorePage(Page& page, const SettingsScreen::Options& o) {
    MoreButtons b;
    b.credits = &Control(Row(page, 0, "Credits", "Credits"), "OpenCredits", "SHOW", UiBuilder::style().button);
    // RESET deletes nothing itself; its listener, added later, opens the question.
    if (!o.inMatch) b.reset = &Control(Row(page, 0, "Reset", "All data"), "ResetAll", "RESET", kDanger);
    return b;
}

void BuildMoreOverlays(const MoreButtons& b, RectTransform& card, Settings& settings) {
    // Comes first because the CLOSE button made in BuildCredits is wired to it; the panel it opens
    // and closes is filled in right after.
    SettingPanels& panels = card.gameObject().AddComponent<SettingPanels>();
    panels.creditsPanel = &BuildCredits(card, panels);
    b.credits->onClick.AddListener(panels, &SettingPanels::OpenCredits);
    if (!b.reset) return;
    GameObject& question = BuildResetQuestion(card, settings);
    b.reset->onClick.AddListener([&question] { question.SetActive(true); });
}

// Fills the parent completely, which makes positions measured from the card's top left valid on
// every page and on the overlay.
RectTransform& Stretched(Component& parent, const std::string& name) {
    RectTransform& r = UiBuilder::CreateRect(parent, name);
    r.Stretch();
    return r;
}

}  // namespace

// An option's position is the number ListRow passes to ChangeState, so 0 is 120 and 3 is 30.
// Reordering or inserting entries changes what those numbers mean; the same holds for the other
// option lists.
const std::vector<std::string>& SettingsScreen::FpsOptions() {
    static const std::vector<std::string> options{"120", "90", "60", "30"};
    return options;
}

const std::vector<std::string>& SettingsScreen::QualityOptions() {
    static const std::vector<std::string> options{"Low", "Medium", "High"};
    return options;
}

const std::vector<std::string>& SettingsScreen::DifficultyOptions() {
    // In stored order: the absent value, 0, is normal.
    static const std::vector<std::string> options{"Normal", "Easy", "Hard"};
    return options;
}

const std::vector<std::string>& SettingsScreen::PaletteOptions() {
    static const std::vector<std::string> options{"Blue / Red", "Blue / Orange"};
    return options;
}

GameObject& SettingsScreen::Build(Component& parent, const Options& o) {
    Image& screen = front::Screen(parent, o.name, kBackdrop);
    // Must exist before the pages are built, since their sliders and buttons bind to it.
    Settings& settings = screen.gameObject().AddComponent<Settings>();
    // Uses the caller's manager when there is one, so that a second one is not added.
    QualityManager& quality = o.quality ? *o.quality : screen.gameObject().AddComponent<QualityManager>();
    Image& card = Panel(screen, "Card", UiBuilder::style().panel, kCard, {0.5f, 0.5f}, {0.0f, -30.0f});
    card.raycastTarget = true;
    RectTransform& cardRect = *card.rectTransform();
    Label(card, "Title", "SETTINGS", 56.0f, {0.5f, 1.0f}, {0.0f, -24.0f}, {800.0f, 70.0f}).fontStyle =
        Text::FontStyle::Bold;

    // The order here is shared by the pages, settings.panels and the tab buttons; one index
    // addresses all three.
    const std::array<const char*, 4> tabs{"GAME", "GRAPHICS", "SOUND", "MORE"};
    std::vector<RectTransform*> pages;
    for (const char* tab : tabs) pages.push_back(&Stretched(card, std::string("Page ") + tab));
    // Made after the pages so that open lists are drawn above the rows of each of them.
    RectTransform& overlay = Stretched(card, "Lists");
    // A Page is just a cursor for building: the widgets keep references to components and rects,
    // never to it, so it may end with this function.
    Page game{*pages[0], overlay};
    BuildGamePage(game, settings, o);
    Page graphics{*pages[1], overlay};
    BuildGraphicsPage(graphics, settings, quality);
    Page sound{*pages[2], overlay};
    BuildSoundPage(sound, settings, o);
    Page more{*pages[3], overlay};
    const MoreButtons moreButtons = BuildMorePage(more, o);
    // Pushed in tab order, because ActivatePanel gets the tab's index.
    for (RectTransform* p : pages) settings.panels.push_back(&p->gameObject());

    std::vector<Image*> tabFaces;
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Tabs start at 60, 390, 720 and 1050; the last ends at 1350, inside the card's 1560. The
        // first is coloured as open from the start.
        Button& b = ButtonAt(card, std::string("Tab ") + tabs[i], tabs[i], {300.0f, 80.0f}, {0.0f, 1.0f},
                             {60.0f + 330.0f * static_cast<float>(i), -100.0f}, i == 0 ? kOpenTab : kTab);
        tabFaces.push_back(b.GetComponent<Image>());
    }
    // A second loop, because each listener copies tabFaces: the list has to be complete first, or
    // earlier tabs would not recolour the later ones.
    for (size_t i = 0; i < tabs.size(); ++i) {
        const int index = static_cast<int>(i);
        tabFaces[i]->GetComponent<Button>()->onClick.AddListener([&settings, &card, tabFaces, index] {
            // A list left open on the page being left would hang over the next one.
            for (ListSetting* l : card.GetComponentsInChildren<ListSetting>(true)) l->Collapse();
            settings.ActivatePanel(index);
            for (size_t t = 0; t < tabFaces.size(); ++t) tabFaces[t]->color = static_cast<int>(t) == index ? kOpenTab : kTab;
        });
    }
    ButtonAt(card, "Back", "BACK", {300.0f, 90.0f}, {1.0f, 0.0f}, {-40.0f, 36.0f}, UiBuilder::style().button)
        .onClick.AddListener(o.back);
    // Last of all, so that the credits and the question also cover the tabs and the BACK button.
    BuildMoreOverlays(moreButtons, cardRect, settings);
    return screen.gameObject();
}

}  // namespace hf
