/*
 * Builds the launch scene as one canvas with three alternative screens, an Intro component that
 * takes the button presses and an animator that shows the fitting screen. The builders run first
 * and hand Intro its widgets; the animator is attached last. From then on two bools steer it:
 * "name" picks between the name entry and the warning, and "menu" brings up the leaving screen.
 * The object names given here are also the paths the animator's states use, so the two must change
 * together.
 */
#include "scenes/front/IntroScene.h"

#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include "game/frontend/Intro.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/ui/OnScreenKeyboard.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"
#include "scenes/front/FrontWidgets.h"

namespace hf {
namespace {

using namespace front;

// "intro" shows nothing yet; Intro's start sets "name" on a first launch, so the very first
// frame already picks the name entry or the warning.
std::shared_ptr<const AnimatorController> IntroController() {
    // Built on the first call and shared by later ones; it is const, so no scene can alter it for
    // the next.
    static const auto controller = [] {
        AnimatorController::Builder b;
        b.Bool("name").Bool("menu");
        b.State("intro", 0.01f).Hide("Warning").Hide("NameEntry").Hide("Leaving");
        // ScreenState gets the full list next to the one screen to show. A new screen has to join
        // this list, the hiding in the "intro" state and the loop at the end of Build.
        const std::vector<std::string> all{"Warning", "NameEntry", "Leaving"};
        ScreenState(b, "warning", "Warning", all);
        ScreenState(b, "name", "NameEntry", all);
        ScreenState(b, "leave", "Leaving", all);
        // This pair covers both values of "name", so the empty state can't be a dead end.
        b.Transition("intro", "name").OnBool("name", true);
        b.Transition("intro", "warning").OnBool("name", false);
        // One rule from any state serves both the warning and the name entry.
        b.AnyState("leave").OnBool("menu", true);
        return b.Build();
    }();
    return controller;
}

void BuildWarning(RectTransform& root, Intro& intro) {
    // Fully transparent, so the scene's background and logo stay visible around the card.
    Image& screen = Screen(root, "Warning", Color{0, 0, 0, 0});
    Image& card = Panel(screen, "Card", UiBuilder::style().panel, {1100.0f, 520.0f}, {0.5f, 0.5f}, {0.0f, -40.0f});
    Text& title = Label(card, "Title", "WARNING", 64.0f, {0.5f, 1.0f}, {0.0f, -40.0f}, {1000.0f, 90.0f});
    title.color = kGold;
    title.fontStyle = Text::FontStyle::Bold;
    Label(card, "Text",
          "This game shows flashing lights and cartoon violence.\nTake a break if you feel unwell.\n"
          "Editing the saved data may lose your progress.",
          38.0f, {0.5f, 0.5f}, {0.0f, 20.0f}, {1000.0f, 200.0f});
    ButtonAt(card, "Continue", "CONTINUE", {440.0f, 100.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, UiBuilder::style().button)
        .onClick.AddListener(intro, &Intro::PassWarningButton);
}

void BuildNameEntry(RectTransform& root, Intro& intro) {
    Image& screen = Screen(root, "NameEntry", Color{0, 0, 0, 0});
    // Short enough to stay clear of the on-screen keys below it on the widest phones.
    Image& card = Panel(screen, "Card", UiBuilder::style().panel, {1100.0f, 330.0f}, {0.5f, 1.0f}, {0.0f, -170.0f});
    Text& title = Label(card, "Title", "CHOOSE YOUR NAME", 56.0f, {0.5f, 1.0f}, {0.0f, -24.0f}, {1000.0f, 80.0f});
    title.fontStyle = Text::FontStyle::Bold;
    InputField& field = UiBuilder::CreateInputField(card, "NameField", "Type your name", {700.0f, 90.0f});
    // The limit comes from Intro's own constant, so the field and the class that saves the name
    // agree on it.
    field.characterLimit = static_cast<int>(Intro::kLongestName);
    Place(*field.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.0f, 0.0f});
    ButtonAt(card, "Confirm", "OK", {300.0f, 90.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, Color{0.25f, 0.7f, 0.35f, 1.0f})
        .onClick.AddListener(intro, &Intro::SaveName);
    intro.name_field = &field;
    intro.name_text = field.textComponent;
    // The keys hang from the bottom edge and the card from the top, so a shorter canvas narrows
    // the gap. At a height of 1080 the keys end at 400 and the card's lower edge is at 580 (1080 -
    // 170 - 330).
    OnScreenKeyboard& keys = OnScreenKeyboard::Build(screen, {1300.0f, 380.0f});
    Place(*keys.GetComponent<RectTransform>(), {0.5f, 0.0f}, {0.0f, 20.0f});
    keys.target = &field;
    // Submitting from the keys takes the same path as the OK button.
    keys.onSubmit.AddListener(intro, &Intro::SaveName);
}

}  // namespace

void IntroScene::Build(Scene& scene) {
    MusicDirector::AddTo(scene, MusicThemes::kMenu);
    Currency& currency = FrontScenery::Stage(scene, false);
    Intro& intro = currency.gameObject().AddComponent<Intro>();
    intro.currency = &currency;

    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas", {1920.0f, 1080.0f});
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    UiBuilder::CreateImage(root, "Background", Color{0.07f, 0.1f, 0.18f, 1.0f}).rectTransform()->Stretch();
    Text& logo = Label(root, "Logo", "HEROFRONT", 110.0f, {0.5f, 1.0f}, {0.0f, -50.0f}, {1400.0f, 140.0f});
    logo.fontStyle = Text::FontStyle::Bold;
    logo.color = kGold;
    BuildWarning(root, intro);
    BuildNameEntry(root, intro);
    Image& leaving = Screen(root, "Leaving", Color{0, 0, 0, 0});
    Label(leaving, "Text", "Loading...", 48.0f, {0.5f, 0.5f}, Vector2(0.0f), {800.0f, 80.0f});
    // Hidden until the animator picks the screen of this launch.
    for (const char* screen : {"Warning", "NameEntry", "Leaving"}) root.transform().Find(screen)->gameObject().SetActive(false);
    // Added once the screens exist, and on the canvas object, because the controller names them
    // relative to it.
    intro.anim = &canvas.gameObject().AddComponent<Animator>(IntroController());
}

void IntroScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
