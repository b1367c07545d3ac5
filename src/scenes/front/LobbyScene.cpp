/*
 * Builds the waiting room before a match: a painted backdrop, a player counter with a fill bar, a
 * caption that changes when the match is ready, and a card about the chosen mode. The mode is
 * settled once while building, and both the scene to load and the card follow from it. Lobby holds
 * the widgets it updates, the backdrops and the scene name, while the animator swaps the captions
 * on its "finded" bool. The backdrops are drawn from vector shapes in code, one sprite per mood.
 */
#include "scenes/front/LobbyScene.h"

#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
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

// Runs one way: no transition leads from "found" back to "searching". The found caption grows from
// 0.7 to full size over its 0.4 seconds.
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

// One mood of the lobby's backdrop: a sky in bands, the sun low over hills, the yard's
// skyline (sheds, a water tower, cranes) and its concrete floor with crates in front.
struct Mood {
    Color skyTop, skyLow, sun, hills, skyline, ground;
};

// Paints one mood from back to front, so the order of the calls is what hides one shape behind
// another. Coordinates are fractions of the picture with y pointing up; 0.3 is the horizon, where
// the floor meets everything standing on it.
SpriteRef Backdrop(const Mood& m) {
    auto s = std::make_shared<Sprite>("Lobby backdrop");
    s->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, m.skyTop);
    // The bands share their lower edge and get shorter, so each later one leaves a strip 0.1 high
    // of the one before. Band 2 reaches from 0.3 to 0.6 with 40% of the way to skyLow; the last
    // band stops at 80%.
    for (int band = 0; band < 5; ++band) {
        const float t = static_cast<float>(band) / 5.0f;
        const Color c{m.skyTop.r + (m.skyLow.r - m.skyTop.r) * t, m.skyTop.g + (m.skyLow.g - m.skyTop.g) * t,
                      m.skyTop.b + (m.skyLow.b - m.skyTop.b) * t, 1.0f};
        s->AddRect({0.0f, 0.3f, 1.0f, 0.5f - 0.1f * static_cast<float>(band)}, 0.0f, c);
    }
    // Painted before the hills so that they cover its lower part. The uneven 0.08 by 0.14 looks
    // round on a 16:9 picture: about 154 by 151 units at 1920 by 1080.
    s->AddEllipse({0.7f, 0.33f, 0.08f, 0.14f}, m.sun);
    s->AddPolygon({{0.0f, 0.3f}, {0.0f, 0.42f}, {0.18f, 0.5f}, {0.36f, 0.4f}, {0.45f, 0.3f}}, m.hills)
        .AddPolygon({{0.35f, 0.3f}, {0.55f, 0.46f}, {0.78f, 0.38f}, {1.0f, 0.48f}, {1.0f, 0.3f}}, m.hills);
    // Sheds, a water tower and a crane against the sky.
    const float sheds[][3] = {{0.04f, 0.14f, 0.1f}, {0.2f, 0.1f, 0.14f}, {0.52f, 0.16f, 0.08f}, {0.8f, 0.12f, 0.12f}};
    // A shed is its left edge, width and wall height; the roof's peak is 0.04 above the walls at
    // mid-width. The second one has walls up to 0.44 and its peak at (0.25, 0.48).
    for (const auto& shed : sheds) {
        s->AddRect({shed[0], 0.3f, shed[1], shed[2]}, 0.0f, m.skyline)
            .AddPolygon({{shed[0], 0.3f + shed[2]}, {shed[0] + shed[1] * 0.5f, 0.34f + shed[2]}, {shed[0] + shed[1], 0.3f + shed[2]}},
                        m.skyline);
    }
    // The tank starts at 0.45 while the legs reach 0.46, so no gap shows between them.
    s->AddRect({0.4f, 0.3f, 0.008f, 0.16f}, 0.0f, m.skyline).AddRect({0.44f, 0.3f, 0.008f, 0.16f}, 0.0f, m.skyline)
        .AddRect({0.385f, 0.45f, 0.08f, 0.08f}, 6.0f, m.skyline);
    s->AddRect({0.93f, 0.3f, 0.01f, 0.34f}, 0.0f, m.skyline).AddLine({0.78f, 0.62f}, {0.99f, 0.64f}, 6.0f, m.skyline);
    // The yard's floor, with its painted lines and a stack of crates on each side.
    s->AddRect({0.0f, 0.0f, 1.0f, 0.3f}, 0.0f, m.ground)
        .AddRect({0.0f, 0.27f, 1.0f, 0.012f}, 0.0f, Color{0.95f, 0.62f, 0.18f, 1.0f})
        .AddPolygon({{0.47f, 0.0f}, {0.53f, 0.0f}, {0.505f, 0.26f}, {0.495f, 0.26f}}, Color{1.0f, 1.0f, 1.0f, 0.18f});
    const Color crate{0.55f, 0.4f, 0.24f, 1.0f};
    const Color edge{0.35f, 0.25f, 0.15f, 1.0f};
    // Three crates on the left and two on the right. The one at 0.07 rests on its two neighbours:
    // 0.17 is their base of 0.04 plus their height of 0.13. The exact float comparison works
    // because x comes unchanged from the same literal.
    for (const float x : {0.03f, 0.11f, 0.07f, 0.85f, 0.92f}) {
        const float y = (x == 0.07f) ? 0.17f : 0.04f;
        // The lighter box is inset by 0.006 at the sides and 0.01 above and below, which leaves
        // the darker one showing as a frame.
        s->AddRect({x, y, 0.075f, 0.13f}, 0.0f, edge).AddRect({x + 0.006f, y + 0.01f, 0.063f, 0.11f}, 0.0f, crate);
    }
    return s;
}

// Backdrops the lobby draws one of: the yard at dusk, at sunset and at night.
std::vector<SpriteRef> Backdrops() {
    // The colours are matched to Mood by position, so its field order must not change without
    // these rows.
    const Mood moods[] = {
        {{0.12f, 0.18f, 0.38f, 1.0f}, {0.85f, 0.55f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.5f, 1.0f}, {0.2f, 0.2f, 0.3f, 1.0f},
         {0.1f, 0.11f, 0.16f, 1.0f}, {0.32f, 0.31f, 0.33f, 1.0f}},
        {{0.3f, 0.15f, 0.32f, 1.0f}, {0.98f, 0.5f, 0.25f, 1.0f}, {1.0f, 0.78f, 0.35f, 1.0f}, {0.28f, 0.16f, 0.26f, 1.0f},
         {0.13f, 0.08f, 0.14f, 1.0f}, {0.36f, 0.3f, 0.3f, 1.0f}},
        {{0.03f, 0.05f, 0.14f, 1.0f}, {0.12f, 0.2f, 0.35f, 1.0f}, {0.9f, 0.92f, 1.0f, 1.0f}, {0.08f, 0.12f, 0.2f, 1.0f},
         {0.04f, 0.05f, 0.09f, 1.0f}, {0.2f, 0.22f, 0.26f, 1.0f}},
    };
    std::vector<SpriteRef> out;
    for (const Mood& m : moods) out.push_back(Backdrop(m));
    return out;
}

// The mode the lobby plays: the stored one, drawn for the random button.
int ChosenMode() {
    // A random draw is returned but not stored here, so the setting stays on random for the next
    // lobby.
    const int mode = PlayerPrefs::GetInt(prefs::game_mode);
    return mode == GameSelector::kRandomIndex ? GameSelector::DrawRandomMode() : mode;
}

// The scene the full lobby loads for `mode`.
std::string SceneOf(int mode) {
    // A mode outside the catalog passes an empty scene name along with the fallback. With four
    // modes, 3 uses its own entry, while 4 and -1 do not.
    const ModeCatalog& table = GameContent::modes();
    const bool listed = mode >= 0 && static_cast<size_t>(mode) < table.modes.size();
    return GameLoader::PlayableScene(listed ? table.modes[static_cast<size_t>(mode)].scene : std::string(), table.fallbackScene);
}

void BuildStartPanel(RectTransform& root, Scene& scene, int mode) {
    const ModeCatalog& table = GameContent::modes();
    Image& card = Panel(root, "StartPanel", UiBuilder::style().panel, {1100.0f, 300.0f}, {0.5f, 0.0f}, {0.0f, 60.0f});
    // StartPanel lives on an object of its own in the scene and reaches the card through the text
    // pointers set below.
    StartPanel& panel = scene.CreateGameObject("StartPanel").AddComponent<StartPanel>();
    panel.gameMode_text = &Label(card, "Mode", "", 52.0f, {0.5f, 1.0f}, {0.0f, -24.0f}, {1000.0f, 70.0f});
    panel.gameMode_text->fontStyle = Text::FontStyle::Bold;
    panel.map_text = &Label(card, "Map", "", 36.0f, {0.5f, 1.0f}, {0.0f, -100.0f}, {1000.0f, 50.0f});
    panel.map_text->color = kGold;
    panel.players_text = &Label(card, "Players", "", 34.0f, {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 50.0f});
    panel.description_text = &Label(card, "Description", "", 30.0f, {0.5f, 1.0f}, {0.0f, -205.0f}, {1000.0f, 80.0f});
    panel.description_text->color = kDim;
    // The lists come from the same catalog SceneOf reads, so one mode number fits both the card
    // and the scene to load.
    panel.gameModes = table.Names();
    panel.descriptions = table.Descriptions();
    panel.players = table.Players();
    panel.maps = table.Maps();
    panel.mode = mode;
}

}  // namespace

void LobbyScene::Build(Scene& scene) {
    MusicDirector::AddTo(scene, MusicThemes::kMenu);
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
    // Repeats the shared pointer without painting another sprite. It has to stay last: of the four
    // entries the first three are the ones drawn, so a new mood belongs in Backdrops.
    lobby.images.push_back(lobby.images.front());
    Text& searching = Label(root, "Searching", "FINDING PLAYERS", 72.0f, {0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 100.0f});
    searching.fontStyle = Text::FontStyle::Bold;
    Text& found = Label(root, "Found", "MATCH READY", 72.0f, {0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 100.0f});
    found.fontStyle = Text::FontStyle::Bold;
    found.color = kGold;
    // Both captions share one place, so this one starts hidden to match the "searching" state.
    found.gameObject().SetActive(false);
    lobby.counter = &Label(root, "Counter", "0/10", 96.0f, {0.5f, 0.5f}, {0.0f, 120.0f}, {600.0f, 120.0f});
    Panel(root, "FillBack", Color{0.0f, 0.0f, 0.0f, 0.5f}, {900.0f, 44.0f}, {0.5f, 0.5f}, {0.0f, 20.0f});
    Image& fill = UiBuilder::CreateImage(root, "Fill", Color{0.3f, 0.75f, 0.35f, 1.0f}, nullptr, {900.0f, 44.0f});
    fill.raycastTarget = false;
    // A filled image uncovers part of itself instead of being resized, so it stays aligned with
    // the equally large dark bar behind it.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    Place(*fill.rectTransform(), {0.5f, 0.5f}, {0.0f, 20.0f});
    lobby.fill = &fill;
    lobby.anim = &canvas.gameObject().AddComponent<Animator>(LobbyController());
    // Asked once and passed on, because a second call could draw another random mode and the card
    // would then describe a different match from the one loaded.
    const int mode = ChosenMode();
    lobby.sceneName = SceneOf(mode);
    BuildStartPanel(root, scene, mode);
}

void LobbyScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
