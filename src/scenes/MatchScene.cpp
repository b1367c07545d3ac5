/*
 * Assembles a playable match from a map layout and a settings struct. Build creates the map first,
 * because the hero's start and the bots' spawn points come from it, then the hero, the HUD, the
 * spawner with its bullets, and the match controller. Much of the work is wiring: player, UI,
 * EnemyManager and GameController are given pointers to one another as they appear. Register binds
 * scene names to Build, and a file-wide override can replace the bot count.
 */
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
#include "game/progression/FirstLaunchGuard.h"
#include "platform/core/Core.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/RenderSettings.h"
#include "scenes/BotTemplate.h"
#include "scenes/CrosshairHud.h"
#include "scenes/GameContent.h"
#include "scenes/MapBuilder.h"
#include "scenes/MapLayout.h"
#include "scenes/MatchHud.h"
#include "scenes/ResultsScreen.h"
#include "scenes/TouchHud.h"

namespace hf {
namespace {

// Lives outside the scenes, so it carries over from one match to the next. Being optional, it can
// tell "no override" from an override of 0 bots.
std::optional<int> g_botCountOverride;

// Builds the references straight from the range of raw pointers, keeping the order and length of
// the list.
std::vector<Ref<Transform>> Refs(const std::vector<Transform*>& list) {
    return {list.begin(), list.end()};
}

EnemyManager& BuildSpawner(Scene& scene, const BuiltMap& map, int bots) {
    GameObject& go = scene.CreateGameObject("EnemyManager");
    EnemyManager& manager = go.AddComponent<EnemyManager>();
    const int heroes = static_cast<int>(GameContent::heroes().heroes.size());
    // Runs at least once, so even an empty hero catalogue yields one template and one record.
    for (int hero = 0; hero < std::max(1, heroes); ++hero) {
        manager.botTemplates.push_back(BotTemplate::Build(hero));
        auto& record = scene.CreateGameObject("BotDatabase " + std::to_string(hero), &go.transform())
                           .AddComponent<BotDatabase>();
        // A missing record is logged and the component is still added to the list. Skipping it
        // would shift later entries, and botTemplates[hero] and database[hero] would no longer
        // belong to the same hero.
        if (!GameContent::bots().ApplyTo(hero, record)) Log::Error("No bot stat record for hero " + std::to_string(hero));
        manager.database.push_back(&record);
    }
    manager.red_spawn = Refs(map.Points("red_spawn"));
    manager.blue_spawn = Refs(map.Points("blue_spawn"));
    manager.spawnPoints = Refs(map.Points("spawn"));
    // Respawning uses the same "spawn" set as the first spawn; the layout has no separate set for
    // it here.
    manager.respawnPoints = Refs(map.Points("spawn"));
    manager.preferedBotCount = bots;
    auto& points = scene.CreateGameObject("MapPoints").AddComponent<MapPoints>();
    points.points = Refs(map.Points("roam"));
    manager.mapPoints = &points;
    return manager;
}

// One ring of bullets per side, shared by every bot of that side.
void BuildBotBullets(Scene& scene, EnemyManager& manager) {
    GameObject& go = scene.CreateGameObject("BotBullets");
    // Both pools sit on one object, so `red_team` is what tells them apart. It is set before
    // Populate makes the bullets.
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
    const std::string file = GameContent::MapFile(settings.map);
    if (!layout) {
        Application::QuitWithError(1, file + ": the map of this match is missing");
        // Leaves the scene unbuilt. The return is needed because the layout is dereferenced
        // further down.
        return;
    }
    FirstLaunchGuard::WriteDefaultsIfFresh();
    RenderSettings::Of(scene);
    NavMeshWorld::Of(scene).settings().requiredBy = file;
    const BuiltMap map = MapBuilder::Build(scene, *layout);
    const auto& start = map.Points("player_start");
    // A map without a "player_start" point puts the hero at the origin; with several points the
    // first one counts.
    Player& player = HeroRig::Build(scene, GameContent::heroes(), start.empty() ? Vec3::zero : start[0]->position());
    IdPool& ids = scene.CreateGameObject("IdPool").AddComponent<IdPool>();

    const MatchHud::Parts hud = MatchHud::Build(scene);
    UI& ui = hud.ui;
    ids.scoreboard = &hud.scoreboard;
    player.scoreboard = &hud.scoreboard;
    player.enableScoreboard = true;
    CrosshairHud::Build(ui);
    EnemyManager& manager = BuildSpawner(scene, map, BotCount(*layout, settings));
    manager.player = &player;
    // The hit volume walks with the body (the root stays at the spawn) and is what bot sight
    // rays meet, so a bot's re-check of the hero finds the tag it holds.
    manager.playerObject = HeroRig::HitVolume(player);
    if (!manager.playerObject) {
        Log::Error("The hero has no hit volume; bots aim at its body");
        // Keeps `playerObject` from staying null when the rig has no hit volume.
        manager.playerObject = player.core;
    }
    manager.userInterface = &ui;
    manager.scoreboard = &hud.scoreboard;
    BuildBotBullets(scene, manager);
    // Has to come before ResultsScreen::Build, which requires the UI's player to be set.
    ui.player = &player;
    ui.enemyManager = &manager;
    TouchHud::Build(ui, player);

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
    // Both flags come from the same mode, so exactly one of them is true for either value of
    // MatchMode.
    variation.tdm = settings.mode == MatchMode::Tdm;
    variation.demolition = settings.mode == MatchMode::Demolition;
    auto& flow = match.AddComponent<GameFlowManager>();
    flow.enemyManager = &manager;
    flow.startSequenceTime = settings.openingSeconds;
    auto& summary = match.AddComponent<MatchSummary>();
    summary.controller = &controller;
    summary.ui = &ui;
    ResultsScreen::Build(scene, ui);
}

void MatchScene::OverrideBotCount(std::optional<int> bots) { g_botCountOverride = bots; }

// An override wins even when it is 0. Next comes the layout's own count if it is above 0, then the
// settings: a layout with 0 and default settings gives 10, a layout with 25 gives 25.
int MatchScene::BotCount(const MapLayout& layout, const MatchSceneSettings& settings) {
    if (g_botCountOverride) return *g_botCountOverride;
    return layout.bots > 0 ? layout.bots : settings.bots;
}

void MatchScene::Register(SceneManager& scenes) {
    scenes.Register(kTeamDeathmatch, [](Scene& s) { Build(s, MatchSceneSettings{}); });
    // Changes the map and nothing else, so the arena is also a team deathmatch to 20; its crowd
    // has to come from the layout or the override, or it gets the default 10 bots.
    scenes.Register(kArena, [](Scene& s) {
        MatchSceneSettings settings;
        settings.map = "arena";
        Build(s, settings);
    });
}

}  // namespace hf
