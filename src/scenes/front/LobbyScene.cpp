#include "scenes/front/LobbyScene.h"

#include "game/frontend/GameLoader.h"
#include "game/frontend/GameSelector.h"
#include "game/frontend/Lobby.h"
#include "game/frontend/StartPanel.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/GameContent.h"

namespace hf {
namespace {

using namespace front;

std::shared_ptr<const AnimatorController> LobbyController() {
    static const auto controller = AnimatorController::Builder()
        .Bool("finded")
        .State("searching", 1.0f).Loop().Show("Searching").Hide("Found")
        .State("found", 0.4f).Hide("Searching").Show("Found")
            .Scale("Found", {0.7f, 0.7f, 1.0f}, Vec3::one, 0.0f, 0.4f, Easing::EaseOut)
        .Transition("searching", "found").OnBool("finded", true)
        .Build();
    return controller;
}

// Backdrops the lobby draws one of: a dusk sky with a stripe of ground in three moods.
std::vector<SpriteRef> Backdrops() {
    const Color skies[] = {{0.1f, 0.14f, 0.3f, 1.0f}, {0.22f, 0.12f, 0.24f, 1.0f}, {0.08f, 0.2f, 0.22f, 1.0f}};
    std::vector<SpriteRef> out;
    for (const Color& sky : skies) {
        auto s = std::make_shared<Sprite>("Lobby backdrop");
        s->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, sky)
            .AddRect({0.0f, 0.0f, 1.0f, 0.3f}, 0.0f, Color{0.06f, 0.07f, 0.1f, 1.0f})
            .AddEllipse({0.7f, 0.55f, 0.12f, 0.2f}, Color{1.0f, 0.85f, 0.5f, 0.6f});
        out.push_back(std::move(s));
    }
    return out;
}

// The mode the lobby plays: the stored one, drawn for the random button.
int ChosenMode() {
    const int mode = PlayerPrefs::GetInt(prefs::game_mode);
    return mode == GameSelector::kRandomIndex ? GameSelector::DrawRandomMode() : mode;
}

// The scene the full lobby loads for `mode`.
std::string SceneOf(int mode) {
    const ModeCatalog& table = GameContent::modes();
    const bool listed = mode >= 0 && static_cast<size_t>(mode) < table.modes.size();
    return GameLoader::PlayableScene(listed ? table.modes[static_cast<size_t>(mode)].scene : std::string(), table.fallbackScene);
}

void BuildStartPanel(RectTransform& root, Scene& scene, int mode) {
    const ModeCatalog& table = GameContent::modes();
    Image& card = Panel(root, "StartPanel", UiBuilder::style().panel, {1100.0f, 300.0f}, {0.5f, 0.0f}, {0.0f, 60.0f});
    StartPanel& panel = scene.CreateGameObject("StartPanel").AddComponent<StartPanel>();
    panel.gameMode_text = &Label(card, "Mode", "", 52.0f, {0.5f, 1.0f}, {0.0f, -24.0f}, {1000.0f, 70.0f});
    panel.gameMode_text->fontStyle = Text::FontStyle::Bold;
    panel.map_text = &Label(card, "Map", "", 36.0f, {0.5f, 1.0f}, {0.0f, -100.0f}, {1000.0f, 50.0f});
    panel.map_text->color = kGold;
    panel.players_text = &Label(card, "Players", "", 34.0f, {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 50.0f});
    panel.description_text = &Label(card, "Description", "", 30.0f, {0.5f, 1.0f}, {0.0f, -205.0f}, {1000.0f, 80.0f});
    panel.description_text->color = kDim;
    panel.gameModes = table.Names();
    panel.descriptions = table.Descriptions();
    panel.players = table.Players();
    panel.maps = table.Maps();
    panel.mode = mode;
}

}  // namespace

void LobbyScene::Build(Scene& scene) {
    FrontScenery::Stage(scene);
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas", {1920.0f, 1080.0f});
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    Image& backdrop = UiBuilder::CreateImage(root, "Background", Color::white);
    backdrop.rectTransform()->Stretch();
    backdrop.raycastTarget = false;
    Lobby& lobby = canvas.gameObject().AddComponent<Lobby>();
    lobby.backgroundImage = &backdrop;
    // One more than is drawn: the list's last sprite never shows.
    lobby.images = Backdrops();
    lobby.images.push_back(lobby.images.front());
    Text& searching = Label(root, "Searching", "FINDING PLAYERS", 72.0f, {0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 100.0f});
    searching.fontStyle = Text::FontStyle::Bold;
    Text& found = Label(root, "Found", "MATCH READY", 72.0f, {0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 100.0f});
    found.fontStyle = Text::FontStyle::Bold;
    found.color = kGold;
    found.gameObject().SetActive(false);
    lobby.counter = &Label(root, "Counter", "0/10", 96.0f, {0.5f, 0.5f}, {0.0f, 120.0f}, {600.0f, 120.0f});
    Panel(root, "FillBack", Color{0.0f, 0.0f, 0.0f, 0.5f}, {900.0f, 44.0f}, {0.5f, 0.5f}, {0.0f, 20.0f});
    Image& fill = UiBuilder::CreateImage(root, "Fill", Color{0.3f, 0.75f, 0.35f, 1.0f}, nullptr, {900.0f, 44.0f});
    fill.raycastTarget = false;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    Place(*fill.rectTransform(), {0.5f, 0.5f}, {0.0f, 20.0f});
    lobby.fill = &fill;
    lobby.anim = &canvas.gameObject().AddComponent<Animator>(LobbyController());
    const int mode = ChosenMode();
    lobby.sceneName = SceneOf(mode);
    BuildStartPanel(root, scene, mode);
}

void LobbyScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
