/*
 * Sets up a match's pause menu in two stages. Build makes the menu object, the touch button and
 * the resume hook at once, but only stores a callback for the screen itself, which later creates
 * its canvas, card and settings panel and hands them to the MenuManager. Buttons call straight
 * into that manager, which therefore is the one place that pauses, resumes and leaves. Settings
 * changed during the pause reach the input handler, touch pads and effects through the resume
 * hook.
 */
#include "scenes/hud/PauseScreen.h"

#include "game/hud/EffectsManager.h"
#include "game/hud/MenuManager.h"
#include "game/hud/UI.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/TouchController.h"
#include "game/settings/AudioSetting.h"
#include "scenes/hud/HudLayout.h"
#include "platform/core/Core.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/ScreenCanvas.h"
#include "scenes/front/SettingsScreen.h"

namespace hf {
namespace {

using namespace front;

// Two bars on a dark disc, at the top right corner of the touch controls.
void BuildPauseButton(GameObject& touchControls, MenuManager& menu) {
    // The touch controls object must carry a RectTransform, as it is dereferenced without a check.
    RectTransform& parent = *touchControls.GetComponent<RectTransform>();
    Button& b = ButtonAt(parent, "PauseButton", "", {PauseScreen::kButtonSize, PauseScreen::kButtonSize}, {1.0f, 1.0f},
                         {-40.0f, -40.0f}, Color{0.05f, 0.07f, 0.1f, 0.55f});
    b.GetComponent<Image>()->sprite = Sprite::Circle();
    b.gameObject().AddComponent<WorldOverlayBlocker>();
    // Bars 16 wide centred at -16 and 16 cover -24 to -8 and 8 to 24, leaving a gap as wide as one
    // bar.
    for (float x : {-16.0f, 16.0f}) {
        Image& bar = UiBuilder::CreateImage(b, "Bar", Color::white, nullptr, {16.0f, 50.0f});
        bar.raycastTarget = false;
        bar.rectTransform()->anchoredPosition = {x, 0.0f};
    }
    b.onClick.AddListener(menu, &MenuManager::Pause);
    // Registration needs a canvas above the controls; without one the button keeps the fixed
    // corner offset given above.
    if (Canvas* canvas = parent.canvas()) HudLayout::On(*canvas).Register(HudLayout::Slot::Pause, *b.GetComponent<RectTransform>());
}

void BuildScreen(MenuManager& menu, GameObject* listener) {
    Canvas& canvas = ScreenCanvas::Create(menu.scene(), "PauseCanvas", PauseScreen::kSortingOrder);
    // The screen is used while the match stands still, so its canvas has to keep running then.
    canvas.gameObject().SetRunsWhilePaused(true);
    Image& screen = front::Screen(canvas, "PauseScreen", kBackdrop);
    Image& card = Panel(screen, "Card", UiBuilder::style().panel, {760.0f, 640.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // Lets the card itself catch presses that fall between its buttons.
    card.raycastTarget = true;
    Label(card, "Title", "PAUSED", 72.0f, {0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 100.0f}).fontStyle =
        Text::FontStyle::Bold;
    Ref<MenuManager> m(menu);
    // Buttons 100 tall are placed 120 apart, leaving 20 between them. The last ends 510 below the
    // card's top, 30 above the note's box.
    const Vector2 size{520.0f, 100.0f};
    ButtonAt(card, "Resume", "RESUME", size, {0.5f, 1.0f}, {0.0f, -170.0f}, Color{0.95f, 0.62f, 0.15f, 1.0f})
        .onClick.AddListener(menu, &MenuManager::Resume);
    ButtonAt(card, "PauseSettings", "SETTINGS", size, {0.5f, 1.0f}, {0.0f, -290.0f}, UiBuilder::style().button)
        .onClick.AddListener(menu, &MenuManager::OpenSettings);
    ButtonAt(card, "Leave", "LEAVE MATCH", size, {0.5f, 1.0f}, {0.0f, -410.0f}, Color{0.62f, 0.2f, 0.22f, 1.0f})
        .onClick.AddListener(menu, &MenuManager::LeaveMatch);
    Label(card, "LeaveNote", "Leaving ends the match without rewards.", 30.0f, {0.5f, 0.0f}, {0.0f, 40.0f},
          {700.0f, 60.0f})
        .color = kDim;
    menu.pauseScreen = &screen.gameObject();

    SettingsScreen::Options o;
    o.name = "SettingsOverMatch";
    o.inMatch = true;
    // Captures a checked reference, so going back does nothing if the menu is gone.
    o.back = [m] { if (m) m->CloseSettings(); };
    o.listener = listener;
    menu.settingsPanel = &SettingsScreen::Build(canvas, o);
}

// What the settings over the match change takes effect when play resumes: the look gains and
// the haptics level. The rest is read when the next match starts.
void ReloadOnResume(MenuManager& menu, Player& player, UI& ui) {
    Ref<PlayerInputHandler> input(player.playerInputHandler);
    Ref<UI> hud(ui);
    menu.onResume.AddListener([input, hud] {
        if (input) input->LoadSettings();
        if (!hud) return;
        // Passing true includes inactive children, so pads hidden at the moment of resuming get
        // the new gains too.
        for (TouchController* pad : hud->GetComponentsInChildren<TouchController>(true)) {
            if (pad->loadSettings) pad->LoadSettings();
        }
        if (auto* effects = hud->GetComponent<EffectsManager>()) effects->LoadSettings();
    });
}

}  // namespace

MenuManager& PauseScreen::Build(UI& ui, Player& player, GameObject* touchControls) {
    Scene& scene = ui.scene();
    GameObject& go = scene.CreateGameObject("PauseMenu");
    go.SetRunsWhilePaused(true);
    MenuManager& menu = go.AddComponent<MenuManager>();
    ui.menuManager = &menu;
    // May be null when the scene has no such object: the AudioSetting is then left out and the
    // settings screen receives a null listener.
    GameObject* listener = scene.Find("PlayerAudio");
    if (listener) go.AddComponent<AudioSetting>().audioListenerObject = listener;
    // The screen is built from the menu passed in at call time, but the listener pointer is
    // captured raw, so that object must still exist at the first pause.
    menu.buildScreen = [listener](MenuManager& m) { BuildScreen(m, listener); };
    if (touchControls) BuildPauseButton(*touchControls, menu);
    ReloadOnResume(menu, player, ui);
    return menu;
}

}  // namespace hf
