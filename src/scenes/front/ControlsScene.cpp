#include "scenes/front/ControlsScene.h"

#include "game/settings/ControlsMenu.h"
#include "platform/core/Core.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"

namespace hf {
namespace {

constexpr int kRowsPerColumn = 6;
constexpr Vector2 kRowSize{820.0f, 96.0f};
constexpr float kColumnX = 450.0f;
constexpr float kTopRowY = 300.0f;
constexpr float kRowStep = 112.0f;

ControlsMenu::Row MakeRow(Canvas& canvas, ControlsMenu& menu, int action) {
    const auto name = InputBindings::Actions()[static_cast<size_t>(action)].name;
    Button& b = UiBuilder::CreateButton(canvas, "Action " + std::string(name), std::string(ControlsMenu::Label(name)), kRowSize);
    RectTransform& r = *b.GetComponent<RectTransform>();
    const int column = action / kRowsPerColumn;
    r.anchoredPosition = {column == 0 ? -kColumnX : kColumnX, kTopRowY - kRowStep * static_cast<float>(action % kRowsPerColumn)};
    Text* label = b.GetComponentInChildren<Text>();
    label->alignment = TextAnchor::MiddleLeft;
    label->rectTransform()->SetOffsetMin({36.0f, 0.0f});
    Text& key = UiBuilder::CreateText(b, "Key", " ", 38.0f, TextAnchor::MiddleRight);
    key.fontStyle = Text::FontStyle::Bold;
    key.raycastTarget = false;
    key.rectTransform()->Stretch();
    key.rectTransform()->SetOffsetMax({-36.0f, 0.0f});
    b.onClick.AddListener([&menu, action] { menu.Listen(action); });
    return {&b, &key};
}

Button& BottomButton(Canvas& canvas, const char* name, const char* label, float x) {
    Button& b = UiBuilder::CreateButton(canvas, name, label, {520.0f, 104.0f});
    b.GetComponent<RectTransform>()->anchoredPosition = {x, -440.0f};
    return b;
}

}  // namespace

void ControlsScene::Build(Scene& scene) {
    FrontScenery::Stage(scene);
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas", {1920.0f, 1080.0f});
    Text& title = UiBuilder::CreateText(canvas, "Title", "Controls", 72.0f, TextAnchor::MiddleCenter, {1600.0f, 90.0f});
    title.fontStyle = Text::FontStyle::Bold;
    title.raycastTarget = false;
    title.rectTransform()->anchoredPosition = {0.0f, 450.0f};
    ControlsMenu& menu = canvas.gameObject().AddComponent<ControlsMenu>();
    for (int a = 0; a < static_cast<int>(InputBindings::kActionCount); ++a) menu.rows.push_back(MakeRow(canvas, menu, a));
    Text& hint = UiBuilder::CreateText(canvas, "Hint", " ", 36.0f, TextAnchor::MiddleCenter, {1700.0f, 70.0f});
    hint.raycastTarget = false;
    hint.rectTransform()->anchoredPosition = {0.0f, -340.0f};
    menu.hint = &hint;
    BottomButton(canvas, "Reset", "Reset to defaults", -300.0f).onClick.AddListener([&menu] { menu.ResetToDefaults(); });
    BottomButton(canvas, "Back", "Back", 300.0f).onClick.AddListener([&menu] { menu.Back(); });
}

void ControlsScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
