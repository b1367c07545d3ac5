#include "scenes/MatchScene.h"

#include "game/bots/BotBulletPool.h"
#include "game/bots/BotDatabase.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/match/GameFlowManager.h"
#include "game/match/IdPool.h"
#include "game/match/MapPoints.h"
#include "game/match/MapVariationManager.h"
#include "game/match/MatchSummary.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "platform/core/Core.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Ui.h"
#include "scenes/BotTemplate.h"
#include "scenes/CrosshairHud.h"
#include "scenes/GameContent.h"
#include "scenes/MapBuilder.h"

namespace hf {
namespace {

std::vector<Ref<Transform>> Refs(const std::vector<Transform*>& list) {
    return {list.begin(), list.end()};
}

Text& Label(Component& parent, const char* name, const char* text, float size, const Vector2& anchor,
            const Vector2& position, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, align, {360.0f, 64.0f});
    t.raycastTarget = false;
    RectTransform& r = *t.rectTransform();
    r.SetAnchor(anchor);
    r.pivot = anchor;
    r.anchoredPosition = position;
    return t;
}

// The in-match HUD: team scores and target at the top, the clock and kill/death counter.
UI& BuildHud(Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "HUD", {1920.0f, 1080.0f});
    UI& ui = canvas.gameObject().AddComponent<UI>();
    GameObject& tdm = UiBuilder::CreateRect(canvas, "TdmPanel", {520.0f, 120.0f}).gameObject();
    RectTransform& tr = *tdm.GetComponent<RectTransform>();
    tr.SetAnchor({0.5f, 1.0f});
    tr.pivot = {0.5f, 1.0f};
    tr.anchoredPosition = {0.0f, -20.0f};
    ui.tdmPanel = &tdm;
    ui.tdmBlue = &Label(tr, "Blue", "0", 56.0f, {0.0f, 0.5f}, {20.0f, 0.0f});
    ui.tdmBlue->color = Color{0.45f, 0.65f, 1.0f, 1.0f};
    ui.tdmRed = &Label(tr, "Red", "0", 56.0f, {1.0f, 0.5f}, {-20.0f, 0.0f});
    ui.tdmRed->color = Color{1.0f, 0.45f, 0.4f, 1.0f};
    ui.objectiveText = &Label(tr, "Objective", "20", 34.0f, {0.5f, 0.5f}, {0.0f, 0.0f});
    ui.timer_text = &Label(canvas, "Clock", "0:00", 36.0f, {0.0f, 1.0f}, {30.0f, -30.0f}, TextAnchor::UpperLeft);
    ui.kd_text = &Label(canvas, "KD", "0/0", 36.0f, {1.0f, 1.0f}, {-30.0f, -30.0f}, TextAnchor::UpperRight);
    ui.demolition_text = &Label(canvas, "Demolition", " ", 44.0f, {0.5f, 1.0f}, {0.0f, -150.0f});
    return ui;
}

EnemyManager& BuildSpawner(Scene& scene, const BuiltMap& map, const MatchSceneSettings& settings) {
    GameObject& go = scene.CreateGameObject("EnemyManager");
    EnemyManager& manager = go.AddComponent<EnemyManager>();
    const int heroes = static_cast<int>(GameContent::heroes().heroes.size());
    for (int hero = 0; hero < std::max(1, heroes); ++hero) {
        manager.botTemplates.push_back(BotTemplate::Build(hero));
        auto& record = scene.CreateGameObject("BotDatabase " + std::to_string(hero), &go.transform())
                           .AddComponent<BotDatabase>();
        if (!GameContent::bots().ApplyTo(hero, record)) Log::Error("No bot stat record for hero " + std::to_string(hero));
        manager.database.push_back(&record);
    }
    manager.red_spawn = Refs(map.Points("red_spawn"));
    manager.blue_spawn = Refs(map.Points("blue_spawn"));
    manager.spawnPoints = Refs(map.Points("spawn"));
    manager.respawnPoints = Refs(map.Points("spawn"));
    manager.preferedBotCount = settings.bots;
    auto& points = scene.CreateGameObject("MapPoints").AddComponent<MapPoints>();
    points.points = Refs(map.Points("roam"));
    manager.mapPoints = &points;
    return manager;
}

// One ring of bullets per side, shared by every bot of that side.
void BuildBotBullets(Scene& scene, EnemyManager& manager) {
    GameObject& go = scene.CreateGameObject("BotBullets");
    auto& red = go.AddComponent<BotBulletPool>();
    red.red_team = true;
    red.Populate(MatchScene::kBotBulletsPerSide, MatchScene::kBotBulletLayer);
    auto& blue = go.AddComponent<BotBulletPool>();
    blue.red_team = false;
    blue.Populate(MatchScene::kBotBulletsPerSide, MatchScene::kBotBulletLayer);
    manager.redPool = &red;
    manager.bluePool = &blue;
}

}  // namespace

void MatchScene::Build(Scene& scene, const MatchSceneSettings& settings) {
    const MapLayout* layout = GameContent::Map(settings.map);
    if (!layout) {
        Log::Error("Map '" + settings.map + "' is not loaded; the match scene stays empty");
        return;
    }
    RenderSettings::Of(scene);
    const BuiltMap map = MapBuilder::Build(scene, *layout);
    const auto& start = map.Points("player_start");
    Player& player = HeroRig::Build(scene, GameContent::heroes(), start.empty() ? Vec3::zero : start[0]->position());
    scene.CreateGameObject("IdPool").AddComponent<IdPool>();

    UI& ui = BuildHud(scene);
    CrosshairHud::Build(ui);
    EnemyManager& manager = BuildSpawner(scene, map, settings);
    manager.player = &player;
    manager.playerObject = &player.gameObject();
    manager.userInterface = &ui;
    BuildBotBullets(scene, manager);
    ui.player = &player;
    ui.enemyManager = &manager;

    GameObject& match = scene.CreateGameObject("GameController");
    GameController& controller = match.AddComponent<GameController>();
    controller.winScore = settings.winScore;
    controller.active = true;  // the match runs from the start; the end operations clear it
    controller.ui = &ui;
    controller.tdmPanel = ui.tdmPanel;
    player.gameController = &controller;
    player.ui = &ui;

    auto& variation = match.AddComponent<MapVariationManager>();
    variation.controller = &controller;
    variation.tdm = settings.mode == MatchMode::Tdm;
    variation.demolition = settings.mode == MatchMode::Demolition;
    auto& flow = match.AddComponent<GameFlowManager>();
    flow.enemyManager = &manager;
    flow.startSequenceTime = settings.openingSeconds;
    auto& summary = match.AddComponent<MatchSummary>();
    summary.controller = &controller;
    summary.ui = &ui;
}

void MatchScene::Register(SceneManager& scenes) {
    scenes.Register(kTeamDeathmatch, [](Scene& s) { Build(s, MatchSceneSettings{}); });
}

}  // namespace hf
