/*
 * Assembles the tutorial from the arena, the map's point sets and a few HUD panels. Build first
 * gets the hero, map and UI from HeroArena, then adds a Tutorial and a TutorialBots component to
 * one root object. The helpers above it fill these in: points and bots get a pointer back to the
 * Tutorial, while panels and texts are stored in it. Both components must therefore exist before
 * the helpers run, and without an arena none of this is built.
 */
#include "scenes/match/TutorialScene.h"

#include <string>

#include "game/bots/Enemy.h"
#include "game/bots/EnemyTunnel.h"
#include "game/hud/DamageEffectManager.h"
#include "game/hud/UI.h"
#include "game/match/IdPool.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/skills/BagThrower.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialBot.h"
#include "game/tutorial/TutorialBots.h"
#include "game/tutorial/TutorialPoint.h"
#include "platform/core/Core.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/ui/Ui.h"
#include "scenes/match/BotTemplate.h"
#include "scenes/hud/CrosshairHud.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/GameContent.h"
#include "scenes/match/HeroArena.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/hud/MatchHud.h"
#include "scenes/match/PostStack.h"
#include "scenes/match/SkillRig.h"
#include "scenes/match/TagSight.h"
#include "scenes/hud/TouchHud.h"

namespace hf {
namespace {

using namespace front;

constexpr int kIgnoreRaycast = 2;  // points are walked into, never aimed at
const Vector3 kPointVolume{2.6f, 3.0f, 2.6f};
const Color kMarker{1.0f, 0.8f, 0.25f, 1.0f};  // gold: no team's colour

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

void Glow(GameObject& o, std::shared_ptr<Mesh> mesh, float alpha, float glow) {
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(WithAlpha(kMarker, alpha)));
    r.castShadows = false;
    r.material->emissive = Color{kMarker.r * glow, kMarker.g * glow, kMarker.b * glow, 1.0f};
}

GameObject& Child(GameObject& parent, const char* name, const Vector3& local) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// A glowing disc with a pale column and a beacon above it, seen across the range.
TutorialPoint& BuildPoint(Scene& scene, Tutorial& tutorial, int objective, const Vector3& at, int n) {
    GameObject& go = scene.CreateGameObject("Objective " + std::to_string(objective) + " point " + std::to_string(n));
    go.transform().SetPosition(at);
    go.SetLayer(kIgnoreRaycast);
    // The box is centred half its height up, at 1.5, so it reaches from the point's ground level
    // to 3.0 above it.
    go.AddComponent<BoxCollider>(kPointVolume, Vector3(0.0f, kPointVolume.y * 0.5f, 0.0f)).SetIsTrigger(true);
    // Lifted by 0.03 while 0.05 thick, so its underside stays just clear of the floor and the two
    // surfaces do not flicker into each other.
    Glow(Child(go, "Disc", {0.0f, 0.03f, 0.0f}), Mesh::Cylinder(1.2f, 0.05f), 0.75f, 0.7f);
    // The column and its beacon stand above the range walls, so a point shows from behind one.
    Glow(Child(go, "Column", {0.0f, 2.1f, 0.0f}), Mesh::Cylinder(0.95f, 4.2f), 0.16f, 0.35f);
    Glow(Child(go, "Beacon", {0.0f, 4.6f, 0.0f}), Mesh::Sphere(0.35f), 1.0f, 0.9f);
    auto& point = go.AddComponent<TutorialPoint>();
    point.tutorial = &tutorial;
    point.index = objective;
    return point;
}

// Every "objective_N" set of the map; the points of one set are each other's alternative.
void BuildPoints(Scene& scene, const BuiltMap& map, Tutorial& tutorial) {
    const std::string prefix = "objective_";
    for (const auto& [set, list] : map.points) {
        // rfind with position 0 tests the start of the name alone, so this skips sets such as
        // "wave_1".
        if (set.rfind(prefix, 0) != 0) continue;
        // "objective_3" gives 3. The part after the prefix must begin with a number, since
        // std::stoi throws otherwise.
        const int objective = std::stoi(set.substr(prefix.size()));
        std::vector<TutorialPoint*> points;
        for (size_t i = 0; i < list.size(); ++i) {
            points.push_back(&BuildPoint(scene, tutorial, objective, list[i]->position(), static_cast<int>(i)));
        }
        // Two alternatives oppose each other; a longer list chains each to the next.
        for (size_t i = 0; points.size() > 1 && i < points.size(); ++i) {
            // With two points 0 names 1 and 1 names 0; with three the chain is 0 to 1, 1 to 2, 2
            // to 0. A point alone in its set skips the loop and keeps its default `opposite`.
            points[i]->opposite = &points[(i + 1) % points.size()]->gameObject();
        }
    }
}

// Each wave is a group of standing bots facing the way the player comes from (-z); the heroes
// take turns so every figure shows up once.
void BuildWaves(Scene& scene, const BuiltMap& map, TutorialBots& bots, Tutorial& tutorial, Transform* heroBody) {
    // At least 1, even with an empty hero list: the count is the divisor that picks a template
    // below, and the template list must not be empty.
    const int heroes = std::max<int>(1, static_cast<int>(GameContent::heroes().heroes.size()));
    std::vector<Prefab> templates;
    for (int hero = 0; hero < heroes; ++hero) templates.push_back(BotTemplate::Build(hero, heroBody));
    // Counts on across the waves instead of starting over. With two heroes and three bots a wave,
    // the first wave uses templates 0, 1, 0 and the second 1, 0, 1.
    int made = 0;
    for (int wave = 1; wave <= TutorialScene::kWaves; ++wave) {
        GameObject& group = scene.CreateGameObject("Wave " + std::to_string(wave));
        for (Transform* at : map.Points("wave_" + std::to_string(wave))) {
            GameObject& root = scene.Instantiate(templates[static_cast<size_t>(made++ % heroes)], at->position(),
                                                 Quat::identity, &group.transform());
            root.AddComponent<TutorialBot>();
            auto* tunnel = root.GetComponent<EnemyTunnel>();
            // A bot without a linked enemy still stands in the scene, but it is not entered in
            // bots.enemies.
            if (!tunnel || !tunnel->enemy) continue;
            tunnel->enemy->tutorial = &tutorial;
            // Not a drawn name: a label over the bar, so its health shows, and the kill feed's word.
            tunnel->enemy->id = TutorialScene::kBotName;
            if (tunnel->enemy->red_nameText) tunnel->enemy->red_nameText->text = tunnel->enemy->id;
            // Holds the bots of all waves in wave order, the hidden ones included.
            bots.enemies.push_back(tunnel->enemy);
        }
        // The first wave stays active and is left out of enemyGroups, so enemyGroups[0] is "Wave
        // 2" and enemyGroups[1] is "Wave 3".
        if (wave > 1) {
            group.SetActive(false);
            bots.enemyGroups.push_back(&group);
        }
    }
}

// Bots' name tags keep off the tutorial's panels, as they do off the rest of the HUD.
void KeepTagsOff(Component& widget) { widget.gameObject().AddComponent<WorldOverlayBlocker>(); }

// The labels start empty; the Tutorial gets the box and both texts so that it can fill them in.
void BuildObjectiveBox(Canvas& hud, Tutorial& tutorial) {
    Image& box = Panel(hud, "Objective", kBackdrop, {740.0f, 150.0f}, {0.5f, 1.0f}, {0.0f, -24.0f});
    KeepTagsOff(box);
    Text& counter = Label(box, "Counter", "", 30.0f, {0.5f, 1.0f}, {0.0f, -12.0f}, {700.0f, 40.0f});
    counter.color = kGold;
    counter.fontStyle = Text::FontStyle::Bold;
    Text& text = Label(box, "Task", "", 42.0f, {0.5f, 0.0f}, {0.0f, 16.0f}, {710.0f, 86.0f});
    text.fontStyle = Text::FontStyle::Bold;
    tutorial.taskObject = &box.gameObject();
    tutorial.objetives_text = &counter;
    tutorial.task_text = &text;
}

// The panels all lie on the same spot, and their order in tutorial.panels is the order of Hints().
// Keep both in mind when adding one: panel i belongs to hint i.
void BuildHints(Canvas& hud, Tutorial& tutorial) {
    const auto& hints = TutorialScene::Hints();
    for (size_t i = 0; i < hints.size(); ++i) {
        Image& panel = Panel(hud, "Hint" + std::to_string(i), kBackdrop, {540.0f, 170.0f}, {0.0f, 0.5f}, {28.0f, 150.0f});
        KeepTagsOff(panel);
        Text& title = Label(panel, "Title", "HOW TO", 26.0f, {0.0f, 1.0f}, {24.0f, -10.0f}, {490.0f, 36.0f},
                            TextAnchor::MiddleLeft);
        title.color = kGold;
        title.fontStyle = Text::FontStyle::Bold;
        Label(panel, "Text", hints[i], 30.0f, {0.0f, 0.0f}, {24.0f, 12.0f}, {490.0f, 110.0f}, TextAnchor::UpperLeft);
        tutorial.panels.push_back(&panel.gameObject());
    }
}

void BuildSkip(Canvas& hud, Tutorial& tutorial) {
    Button& skip =
        ButtonAt(hud, "Skip", "SKIP", {200.0f, 72.0f}, {1.0f, 1.0f}, {-28.0f, -104.0f}, Color{0.3f, 0.34f, 0.42f, 0.92f});
    skip.onClick.AddListener(tutorial, &Tutorial::PassTutorial);
    KeepTagsOff(skip);
}

void BuildComplete(Canvas& hud, Tutorial& tutorial) {
    Image& screen = front::Screen(hud, "TutorialComplete", Color{0.02f, 0.03f, 0.06f, 0.55f});
    Image& card = Panel(screen, "Card", kBackdrop, {1100.0f, 380.0f}, {0.5f, 0.5f}, {0.0f, 40.0f});
    Text& title = Label(card, "Title", "TRAINING COMPLETE", 76.0f, {0.5f, 1.0f}, {0.0f, -40.0f}, {1040.0f, 100.0f});
    title.color = kGold;
    title.fontStyle = Text::FontStyle::Bold;
    Label(card, "Text", "Well done! You are ready for your first match.", 40.0f, {0.5f, 0.5f}, {0.0f, -10.0f},
          {1040.0f, 60.0f});
    Label(card, "Next", "On to the main menu...", 32.0f, {0.5f, 0.0f}, {0.0f, 40.0f}, {1040.0f, 50.0f}).color = kDim;
    // Built in full and then hidden, so showing the screen takes no more than activating
    // completeUI.
    screen.gameObject().SetActive(false);
    tutorial.completeUI = &screen.gameObject();
}

// A training ground has no scores and no clock.
void HideMatchPanels(UI& ui) {
    if (ui.tdmPanel) ui.tdmPanel->SetActive(false);
    if (ui.timer_text) {
        // Hides the parent, not just the text, so that the clock's whole panel goes. A text
        // without a parent is left as it is.
        if (Transform* panel = ui.timer_text->transform().parent()) panel->gameObject().SetActive(false);
    }
}

}  // namespace

const std::vector<std::string>& TutorialScene::Tasks() {
    // Made on the first call and kept for the whole run, so the returned reference stays valid.
    // The number of bots named in a text is fixed here while the bots come from the map's wave
    // points; change them together.
    static const std::vector<std::string> tasks{
        "Walk to the glowing marker",
        "Eliminate the three red bots",
        "Walk through a gate into the next range",
        "Eliminate the second wave",
        "Eliminate the last wave",
    };
    return tasks;
}

const std::vector<std::string>& TutorialScene::Hints() {
    // One hint for each entry of Tasks(), matched by position: a task added, removed or moved
    // there needs the same change here.
    static const std::vector<std::string> hints{
        "Walk with W A S D or the stick at the lower left. Look with the mouse or by dragging on the right.",
        "Put a bot under the crosshair: your gun fires by itself. The left mouse button fires too.",
        "Either gate will do: the glowing marker behind it shows the way.",
        "Bots take more damage from a hit to the head.",
        "Three more. Keep the crosshair on them until they fall.",
    };
    return hints;
}

void TutorialScene::Build(Scene& scene) {
    const std::optional<HeroArena> arena = HeroArena::Build(scene, kMap, "the tutorial", GameContent::heroes());
    // Without an arena there is no player, map or UI to wire, so the tutorial adds nothing.
    if (!arena) return;
    const BuiltMap& map = arena->map;
    Player& player = *arena->player;
    UI& ui = *arena->ui;
    HideMatchPanels(ui);
    CrosshairHud::Build(ui);
    // Player and UI point at each other before TouchHud::Build and BuildHeroSkills are handed the
    // pair.
    ui.player = &player;
    player.ui = &ui;
    TouchHud::Build(ui, player);
    HeroArena::BuildHeroSkills(player, ui);

    GameObject& root = scene.CreateGameObject("Tutorial");
    Tutorial& tutorial = root.AddComponent<Tutorial>();
    tutorial.player = &player;
    tutorial.autoShoot = player.autoShoot;
    tutorial.ui = &ui;
    tutorial.tasks = Tasks();
    TutorialBots& bots = root.AddComponent<TutorialBots>();
    tutorial.bots = &bots;
    bots.player = &player;
    GameObject* hitVolume = HeroRig::HitVolume(player);
    // Falls back to the player's core when the rig has no hit volume.
    bots.playerObject = hitVolume ? hitVolume : player.core.Get();
    // The canvas must sit on the same object as the UI component, because the result is
    // dereferenced unchecked.
    Canvas& canvas = *ui.GetComponent<Canvas>();
    // Searched among the canvas's children, so the damage effects have to be part of the HUD by
    // now.
    bots.damageEffectManager = canvas.GetComponentInChildren<DamageEffectManager>();
    // Unlike playerObject above, the templates get no fallback: without a hit volume they are
    // built with a null hero body.
    BuildWaves(scene, map, bots, tutorial, hitVolume ? &hitVolume->transform() : nullptr);
    BuildPoints(scene, map, tutorial);
    BuildObjectiveBox(canvas, tutorial);
    BuildHints(canvas, tutorial);
    BuildSkip(canvas, tutorial);
    BuildComplete(canvas, tutorial);
}

// Hands over the function itself; no scene is built by registering.
void TutorialScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
