/*
 * Lays out the key binding page: a row per input action in two columns, a hint line and two
 * buttons at the foot. The scene only builds widgets; presses go to one ControlsMenu on the
 * canvas, which is given the key text of each row and the hint. That menu has to exist before the
 * rows, because their listeners refer to it.
 */
#include "scenes/front/ControlsScene.h"

#include "game/settings/ControlsMenu.h"
#include "platform/core/Core.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"

namespace hf {
namespace {

// Two columns on a card, as the settings pages lay out their rows; every action has its own.
constexpr int kRowsPerColumn = (static_cast<int>(InputBindings::kActionCount) + 1) / 2;
constexpr Vector2 kRowSize{700.0f, 76.0f};
constexpr float kColumnX = 375.0f;
constexpr float kTopRowY = 300.0f;
// Steps of 88 against a row height of 76 leave a gap of 12. The seventh row lands at 300 - 6 * 88
// = -228; an eighth would reach -316 and run into the hint at -330.
constexpr float kRowStep = 88.0f;
constexpr Vector2 kCardSize{1640.0f, 1000.0f};

ControlsMenu::Row MakeRow(Canvas& canvas, ControlsMenu& menu, int action) {
    const auto name = InputBindings::Actions()[static_cast<size_t>(action)].name;
    Button& b = UiBuilder::CreateButton(canvas, "Action " + std::string(name), std::string(ControlsMenu::Label(name)), kRowSize);
    RectTransform& r = *b.GetComponent<RectTransform>();
    // With 13 actions a column takes 7 rows, so action 8 gives column 1 and row 1: x is 375 and y
    // is 212.
    const int column = action / kRowsPerColumn;
    r.anchoredPosition = {column == 0 ? -kColumnX : kColumnX, kTopRowY - kRowStep * static_cast<float>(action % kRowsPerColumn)};
    // Fetched before the key text joins the button, so the search cannot pick that one.
    Text* label = b.GetComponentInChildren<Text>();
    label->alignment = TextAnchor::MiddleLeft;
    label->rectTransform()->SetOffsetMin({36.0f, 0.0f});
    Text& key = UiBuilder::CreateText(b, "Key", " ", 38.0f, TextAnchor::MiddleRight);
    key.fontStyle = Text::FontStyle::Bold;
    // Lets a click on the key's name reach the button underneath.
    key.raycastTarget = false;
    key.rectTransform()->Stretch();
    key.rectTransform()->SetOffsetMax({-36.0f, 0.0f});
    b.onClick.AddListener([&menu, action] { menu.Listen(action); });
    return {&b, &key};
}

Button& BottomButton(Canvas& canvas, const char* name, const char* label, float x) {
    Button& b = UiBuilder::CreateButton(canvas, name, label, {440.0f, 90.0f});
    b.GetComponent<RectTransform>()->anchoredPosition = {x, -430.0f};
    return b;
}

}  // namespace

void ControlsScene::Build(Scene& scene) {
    FrontScenery::Stage(scene);
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas", {1920.0f, 1080.0f});
    Image& back = UiBuilder::CreateImage(canvas, "Backdrop", Color{0.07f, 0.1f, 0.18f, 1.0f});
    back.rectTransform()->Stretch();
    back.raycastTarget = false;
    Image& card = UiBuilder::CreateImage(canvas, "Card", UiBuilder::style().panel,
                                         Sprite::RoundedRect(UiBuilder::style().cornerRadius), kCardSize);
    card.raycastTarget = false;
    Text& title = UiBuilder::CreateText(canvas, "Title", "CONTROLS", 64.0f, TextAnchor::MiddleCenter, {1600.0f, 90.0f});
    title.fontStyle = Text::FontStyle::Bold;
    title.raycastTarget = false;
    title.rectTransform()->anchoredPosition = {0.0f, 420.0f};
    ControlsMenu& menu = canvas.gameObject().AddComponent<ControlsMenu>();
    // Rows are added in action order, so rows[a] belongs to action a, the same number its button
    // hands to Listen.
    for (int a = 0; a < static_cast<int>(InputBindings::kActionCount); ++a) menu.rows.push_back(MakeRow(canvas, menu, a));
    Text& hint = UiBuilder::CreateText(canvas, "Hint", " ", 36.0f, TextAnchor::MiddleCenter, {1700.0f, 70.0f});
    hint.raycastTarget = false;
    hint.rectTransform()->anchoredPosition = {0.0f, -330.0f};
    hint.color = Color{0.75f, 0.8f, 0.9f, 1.0f};
    menu.hint = &hint;
    BottomButton(canvas, "Reset", "RESET TO DEFAULTS", -250.0f).onClick.AddListener([&menu] { menu.ResetToDefaults(); });
    BottomButton(canvas, "Back", "BACK", 250.0f).onClick.AddListener([&menu] { menu.Back(); });
}

void ControlsScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
