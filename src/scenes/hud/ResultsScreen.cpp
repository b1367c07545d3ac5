#include "scenes/hud/ResultsScreen.h"

#include <array>
#include <string>

#include "game/hud/Podium.h"
#include "game/hud/PodiumCam.h"
#include "game/hud/UI.h"
#include "game/match/TeamColors.h"
#include "game/player/Player.h"
#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/RewardsManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "scenes/match/BotFigure.h"
#include "scenes/GameContent.h"
#include "scenes/ScreenCanvas.h"

namespace hf {
namespace {

constexpr int kSortingOrder = 20;  // above the in-match HUD
const Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
const Color kLossRed{0.92f, 0.28f, 0.24f, 1.0f};

RectTransform& Place(RectTransform& r, const Vector2& anchor, const Vector2& position) {
    r.SetAnchor(anchor);
    r.pivot = anchor;
    r.anchoredPosition = position;
    return r;
}

Text& Label(Component& parent, const char* name, const std::string& text, float size, const Vector2& anchor,
            const Vector2& position, const Vector2& box = {360.0f, 64.0f}, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, align, box);
    t.raycastTarget = false;
    Place(*t.rectTransform(), anchor, position);
    return t;
}

Image& Panel(Component& parent, const char* name, const Color& color, const Vector2& size, const Vector2& anchor,
             const Vector2& position) {
    Image& image = UiBuilder::CreateImage(parent, name, color, nullptr, size);
    image.raycastTarget = false;
    Place(*image.rectTransform(), anchor, position);
    return image;
}

// "play" keeps everything hidden; "result" brings the banner up; "final" swaps it for the
// panel (and puts the in-match HUD away); "menu" fades the panel out before the menu loads.
std::shared_ptr<const AnimatorController> ResultsController() {
    static const auto controller = AnimatorController::Builder()
        .Bool("result").Bool("final").Bool("menu")
        .State("play", 1.0f).Loop().Hide("Banner").Hide("Panel")
        .State("result", 0.4f).Show("Banner").Hide("Panel")
            .Scale("Banner", {0.6f, 0.6f, 1.0f}, Vec3::one, 0.0f, 0.4f, Easing::EaseOut)
        .State("final", 0.5f).Hide("Banner").Show("Panel").Fade("Panel", 0.0f, 1.0f, 0.0f, 0.5f)
            .Event(0.0f, "HideHud")
        .State("menu", 0.5f).Show("Panel").FadeTo("Panel", 0.0f, 0.0f, 0.5f)
        .Transition("play", "result").OnBool("result", true)
        .Transition("result", "final").OnBool("final", true)
        .Transition("play", "final").OnBool("final", true)
        .AnyState("menu").OnBool("menu", true)
        .Build();
    return controller;
}

// The panel's own entry and exit, played by the podium.
std::shared_ptr<const AnimatorController> PanelController() {
    static const auto controller = AnimatorController::Builder()
        .State("idle", 1.0f).Loop()
        .State("start", 0.5f).Move("Content", {-200.0f, 0.0f, 0.0f}, Vec3::zero, 0.0f, 0.5f, Easing::EaseOut)
        .State("close", 0.6f).Scale("Content", Vec3::one, {0.9f, 0.9f, 1.0f}, 0.0f, 0.6f, Easing::EaseIn)
        .Build();
    return controller;
}

void BuildBanners(RectTransform& root, UI& ui) {
    // Centred on the screen: between the streak banner above and the killed-by banner below,
    // so a result declared while either still plays never draws over it.
    RectTransform& banner = Place(UiBuilder::CreateRect(root, "Banner", {ResultsScreen::kBannerWidth, ResultsScreen::kBannerHeight}),
                                  {0.5f, 0.5f}, Vector2(0.0f));
    Image& strip = Panel(banner, "Strip", Color{0.0f, 0.0f, 0.0f, 0.55f}, Vector2(0.0f), {0.5f, 0.5f}, Vector2(0.0f));
    strip.rectTransform()->Stretch();
    Text& won = Label(banner, "WinResult", "VICTORY", 140.0f, {0.5f, 0.5f}, Vector2(0.0f), {1400.0f, 190.0f});
    won.color = kGold;
    won.fontStyle = Text::FontStyle::Bold;
    Text& lost = Label(banner, "LoseResult", "DEFEAT", 140.0f, {0.5f, 0.5f}, Vector2(0.0f), {1400.0f, 190.0f});
    lost.color = kLossRed;
    lost.fontStyle = Text::FontStyle::Bold;
    ui.win_result = &won.gameObject();
    ui.lose_result = &lost.gameObject();
    won.gameObject().SetActive(false);
    lost.gameObject().SetActive(false);
}

// The result mark across the top of the panel.
void BuildFlags(RectTransform& content, UI& ui) {
    auto flag = [&](const char* name, const char* text, const Color& color) -> GameObject& {
        Image& strip = Panel(content, name, color, {700.0f, 100.0f}, {0.5f, 1.0f}, {0.0f, -26.0f});
        Text& t = Label(strip, "Text", text, 66.0f, {0.5f, 0.5f}, Vector2(0.0f), {680.0f, 92.0f});
        t.color = Color{0.08f, 0.08f, 0.1f, 1.0f};
        t.fontStyle = Text::FontStyle::Bold;
        strip.gameObject().SetActive(false);
        return strip.gameObject();
    };
    ui.winFlag = &flag("WinFlag", "VICTORY", kGold);
    ui.loseFlag = &flag("LoseFlag", "DEFEAT", kLossRed);
}

// One prize: a caption on the left, the number on the right.
Text& PrizeRow(Component& parent, const char* name, const char* caption, float y, const Color& color) {
    RectTransform& row = Place(UiBuilder::CreateRect(parent, name, {620.0f, 52.0f}), {0.5f, 1.0f}, {0.0f, y});
    Label(row, "Caption", caption, 38.0f, {0.0f, 0.5f}, Vector2(0.0f), {400.0f, 52.0f}, TextAnchor::MiddleLeft);
    Text& value = Label(row, "Value", "0", 42.0f, {1.0f, 0.5f}, Vector2(0.0f), {220.0f, 52.0f}, TextAnchor::MiddleRight);
    value.color = color;
    return value;
}

void BuildPrizes(RectTransform& content, UI& ui, RewardsManager& rewards) {
    ui.player_kills_text = &Label(content, "Kills", "Kills: 0", 42.0f, {0.5f, 1.0f}, {-165.0f, -142.0f}, {310.0f, 56.0f});
    ui.player_death_text = &Label(content, "Deaths", "Deaths: 0", 42.0f, {0.5f, 1.0f}, {165.0f, -142.0f}, {310.0f, 56.0f});
    ui.coin_text = &PrizeRow(content, "Coins", "Coins", -212.0f, kGold);
    ui.gem_text = &PrizeRow(content, "Gems", "Gems", -266.0f, Color{0.55f, 0.85f, 1.0f, 1.0f});
    ui.cup_text = &PrizeRow(content, "Cups", "Cups", -320.0f, Color{1.0f, 0.62f, 0.3f, 1.0f});
    Text& streak = PrizeRow(content, "WinStreak", "Win streak", -374.0f, Color{0.5f, 1.0f, 0.55f, 1.0f});
    ui.streak_text = &streak;
    rewards.winStreakPanel = &streak.transform().parent()->gameObject();
}

// Badges side by side; the rewards show exactly one.
void BuildMedals(RectTransform& content, UI& ui) {
    struct Badge { const char* name; const char* text; Color color; };
    const std::array<Badge, 3> badges{{{"MedalMvp", "MVP", kGold},
                                       {"MedalSecond", "2ND", Color{0.78f, 0.8f, 0.84f, 1.0f}},
                                       {"MedalThird", "3RD", Color{0.8f, 0.5f, 0.28f, 1.0f}}}};
    for (const Badge& b : badges) {
        Image& medal = Panel(content, b.name, b.color, {120.0f, 120.0f}, {0.5f, 1.0f}, {0.0f, -440.0f});
        Text& t = Label(medal, "Text", b.text, 42.0f, {0.5f, 0.5f}, Vector2(0.0f), {120.0f, 120.0f});
        t.color = Color{0.1f, 0.1f, 0.12f, 1.0f};
        t.fontStyle = Text::FontStyle::Bold;
        medal.gameObject().SetActive(false);
        ui.medals.push_back(&medal.gameObject());
    }
}

// Capitals and the menu's button colours: the main way on in its orange, the others as the
// menu's side buttons.
void BuildButtons(RectTransform& content, UI& ui) {
    auto button = [&](const char* name, const char* text, float y, const Color& color) -> Button& {
        Button& b = UiBuilder::CreateButton(content, name, text, {540.0f, 76.0f});
        Place(*b.GetComponent<RectTransform>(), {0.5f, 0.0f}, {0.0f, y});
        b.GetComponent<Image>()->color = color;
        return b;
    };
    button("Reward", "CLAIM REWARD", 196.0f, Color{0.95f, 0.62f, 0.15f, 1.0f}).onClick.AddListener(ui, &UI::GoReward);
    button("PlayAgain", "PLAY AGAIN", 110.0f, UiBuilder::style().button).onClick.AddListener(ui, &UI::ReplayGame);
    button("Menu", "MENU", 24.0f, Color{0.16f, 0.22f, 0.36f, 0.95f}).onClick.AddListener(ui, &UI::GoMenu);
}

RewardsManager& BuildRewards(Scene& scene) {
    GameObject& go = scene.CreateGameObject("Rewards");
    Currency& currency = go.AddComponent<Currency>();
    currency.UseCharts(EconomyCharts::Shared());
    RewardsManager& rewards = go.AddComponent<RewardsManager>();
    rewards.currency = &currency;
    return rewards;
}

GameObject& Part(GameObject& parent, const char* name, const Vector3& local, const Vector3& euler = Vec3::zero) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

void Solid(GameObject& o, std::shared_ptr<Mesh> mesh, const Color& color) {
    o.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
}

// A slow breathing sway of the whole figure.
std::shared_ptr<const AnimatorController> HeroPoseController() {
    static const auto controller = AnimatorController::Builder()
        .State("pose", 2.0f).Loop()
            .Move("Figure", Vec3::zero, {0.0f, 0.05f, 0.0f}, 0.0f, 1.0f, Easing::SmoothStep)
            .Move("Figure", {0.0f, 0.05f, 0.0f}, Vec3::zero, 1.0f, 2.0f, Easing::SmoothStep)
        .Build();
    return controller;
}

// The hero as its bots are drawn, on the blue side, in a victory stance: feet apart, chin
// up, the gun held low across the body so the face stays in view.
GameObject& BuildHeroModel(GameObject& podium, int hero) {
    GameObject& model = Part(podium, ("Hero " + std::to_string(hero)).c_str(), {0.0f, 1.0f + 1.5f, 0.0f}, {0.0f, 200.0f, 0.0f});
    BotFigure::Build(model, hero, TeamColors::Of(true, TeamRole::Body));
    Transform* figure = model.transform().Find("Figure");
    figure->Find("LegL")->SetLocalEulerAngles({0.0f, 0.0f, -8.0f});
    figure->Find("LegR")->SetLocalEulerAngles({0.0f, 0.0f, 8.0f});
    figure->Find("Gun")->SetLocalEulerAngles({30.0f, -25.0f, 0.0f});
    figure->Find("Head")->SetLocalEulerAngles({-8.0f, 0.0f, 0.0f});
    model.AddComponent<Animator>(HeroPoseController());
    model.SetActive(false);
    return model;
}

// The podium: a plinth, a backdrop, a light and the camera that glides in once it is shown.
Podium& BuildPodium(Scene& scene, Animator& panelAnim) {
    GameObject& root = scene.CreateGameObject("Podium");
    root.transform().SetPosition({0.0f, ResultsScreen::kPodiumHeight, 0.0f});
    Podium& podium = root.AddComponent<Podium>();
    podium.ui_anim = &panelAnim;
    // The winner's plinth with a gold band, on a stage with steps, before a curtain of panels
    // with the side's stripe and a row of lamps.
    Solid(Part(root, "Plinth", {0.0f, 0.5f, 0.0f}), Mesh::Cylinder(1.4f, 1.0f), Color{0.3f, 0.33f, 0.4f, 1.0f});
    Solid(Part(root, "PlinthBand", {0.0f, 0.85f, 0.0f}), Mesh::Cylinder(1.43f, 0.14f), Color{1.0f, 0.76f, 0.22f, 1.0f});
    Solid(Part(root, "Step", {0.0f, 0.05f, 0.0f}), Mesh::Cylinder(2.2f, 0.1f), Color{0.22f, 0.24f, 0.3f, 1.0f});
    Solid(Part(root, "Stage", {0.0f, -0.3f, 1.0f}), Mesh::Box({14.0f, 0.6f, 8.0f}), Color{0.42f, 0.3f, 0.2f, 1.0f});
    Solid(Part(root, "StageEdge", {0.0f, -0.05f, -3.02f}), Mesh::Box({14.0f, 0.1f, 0.06f}), Color{1.0f, 0.76f, 0.22f, 1.0f});
    Solid(Part(root, "Floor", {0.0f, -0.6f, 0.0f}), Mesh::Plane(60.0f, 60.0f), Color{0.16f, 0.18f, 0.24f, 1.0f});
    Solid(Part(root, "Backdrop", {0.0f, 3.0f, 5.0f}), Mesh::Box({30.0f, 12.0f, 0.2f}), Color{0.14f, 0.2f, 0.36f, 1.0f});
    for (int i = -3; i <= 3; ++i) {
        Solid(Part(root, "Panel", {static_cast<float>(i) * 2.2f, 3.0f, 4.85f}), Mesh::Box({2.0f, 6.0f, 0.1f}),
              Color{0.18f, 0.26f, 0.46f, 1.0f});
        Solid(Part(root, "Bulb", {static_cast<float>(i) * 2.2f, 5.6f, 4.7f}), Mesh::Sphere(0.14f, 10, 7), Color{1.0f, 0.9f, 0.6f, 1.0f});
    }
    Solid(Part(root, "Stripe", {0.0f, 1.4f, 4.75f}), Mesh::Box({30.0f, 0.3f, 0.1f}), TeamColors::Of(true, TeamRole::Body));
    const int heroes = std::max(1, static_cast<int>(GameContent::heroes().heroes.size()));
    for (int hero = 0; hero < heroes; ++hero) podium.heroes.push_back(&BuildHeroModel(root, hero));
    GameObject& lamp = Part(root, "Lamp", {0.0f, 6.0f, -4.0f}, {40.0f, 10.0f, 0.0f});
    Light& light = lamp.AddComponent<Light>();
    light.intensity = 0.9f;
    light.shadows = LightShadows::None;
    // The hero stands right of centre, clear of the results panel on the left.
    GameObject& eye = Part(root, "PodiumCamera", {-2.6f, 2.6f, -12.0f}, {6.0f, 0.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.depth = 10.0f;
    camera.fieldOfView = 40.0f;
    PodiumCam& cam = eye.AddComponent<PodiumCam>();
    cam.targetPos = {-1.6f, 2.4f, -7.0f};
    cam.speed = 1.5f;
    podium.cam = &cam;
    root.SetActive(false);
    return podium;
}

}  // namespace

void ResultsScreen::Build(Scene& scene, UI& ui) {
    Canvas& canvas = ScreenCanvas::Create(scene, "Results", kSortingOrder);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    ui.resultsAnim = &canvas.gameObject().AddComponent<Animator>(ResultsController());
    ui.endDelay = kEndDelay;
    // The clock and scores have no place on the results; the HUD's object keeps running (it
    // owns the end routine), only its canvas stops drawing.
    Ref<Canvas> hud = ui.GetComponent<Canvas>();
    ui.resultsAnim->BindEvent("HideHud", [hud] {
        if (hud) hud->SetEnabled(false);
    });
    BuildBanners(root, ui);

    // The panel covers the whole canvas, so its content keeps to the screen's left edge at
    // any aspect; the podium stands to its right.
    Image& panel = Panel(root, "Panel", Color{0.0f, 0.0f, 0.0f, 0.0f}, Vector2(0.0f), {0.5f, 0.5f}, Vector2(0.0f));
    panel.rectTransform()->Stretch();
    panel.gameObject().AddComponent<CanvasGroup>();
    Image& content = Panel(panel, "Content", UiBuilder::style().panel, {ResultsScreen::kContentWidth, ResultsScreen::kContentHeight}, {0.0f, 0.5f},
                           {70.0f, 0.0f});
    Animator& panelAnim = panel.gameObject().AddComponent<Animator>(PanelController());
    RectTransform& box = *content.rectTransform();
    RewardsManager& rewards = BuildRewards(scene);
    BuildFlags(box, ui);
    BuildPrizes(box, ui, rewards);
    BuildMedals(box, ui);
    BuildButtons(box, ui);
    ui.rewardsManager = &rewards;
    ui.podium = &BuildPodium(scene, panelAnim);
    if (ui.player) {
        ui.playerObject = &ui.player->gameObject();
        ui.autoShoot = ui.player->autoShoot;
    }
}

}  // namespace hf
