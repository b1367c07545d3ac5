/*
 * Assembles a playable match from a map name and a few settings, and registers one scene for each
 * preset. Build first rejects a map its mode cannot use, then raises the hero arena, the bot
 * spawner with its bullets, the controls, the controller and the summary, and only then the mode's
 * own parts, which plug into all of those. The variation flags and the opening come near the end.
 * The parts hold plain pointers to one another, so each must exist before the step that links it.
 * The bot count can be overridden for the whole process.
 */
#include "scenes/match/MatchScene.h"

#include "game/audio/Ambience.h"
#include "game/audio/MatchFeedback.h"
#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include "game/bots/BotBulletPool.h"
#include "game/bots/BotDatabase.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/match/ConquerManager.h"
#include "game/match/DeathMatchController.h"
#include "game/match/GameController.h"
#include "game/match/GameFlowManager.h"
#include "game/match/IdPool.h"
#include "game/match/MapPoints.h"
#include "game/match/MapVariationManager.h"
#include "game/match/MatchSummary.h"
#include "game/match/Train.h"
#include "game/match/TrainPanel.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/skills/BagThrower.h"
#include "game/progression/EquippedGun.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/Roster.h"
#include "platform/core/Core.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/match/BotTemplate.h"
#include "scenes/hud/CrosshairHud.h"
#include "scenes/GameContent.h"
#include "scenes/match/HeroArena.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/map/MapFeatures.h"
#include "scenes/map/MapLayout.h"
#include "scenes/match/MatchOpening.h"
#include "scenes/hud/ModeHud.h"
#include "scenes/match/PostStack.h"
#include "scenes/hud/MatchHud.h"
#include "scenes/hud/PauseScreen.h"
#include "scenes/hud/ResultsScreen.h"
#include "scenes/match/SkillRig.h"
#include "scenes/match/TagSight.h"
#include "scenes/hud/TouchHud.h"

namespace hf {
namespace {

// Outlives any single scene: once set, it applies to every match built until it is cleared with
// nullopt.
std::optional<int> g_botCountOverride;

std::vector<Ref<Transform>> Refs(const std::vector<Transform*>& list) {
    return {list.begin(), list.end()};
}

// Templates and stat records are pushed in step, so the same hero index finds both lists' matching
// entries. The loop runs at least once, so an empty hero catalog still yields one template and one
// record for index 0.
EnemyManager& BuildSpawner(Scene& scene, const BuiltMap& map, int bots, Transform* heroBody) {
    GameObject& go = scene.CreateGameObject("EnemyManager");
    EnemyManager& manager = go.AddComponent<EnemyManager>();
    const int heroes = static_cast<int>(GameContent::heroes().heroes.size());
    for (int hero = 0; hero < std::max(1, heroes); ++hero) {
        const ToxicBagTuning& bag = GameContent::skills().bag;
        // Only the hero named by the bag tuning gets a template with the bag; the others are built
        // plain.
        manager.botTemplates.push_back(hero == bag.botHero ? SkillRig::WithBag(BotTemplate::Build(hero, heroBody), bag)
                                                           : BotTemplate::Build(hero, heroBody));
        auto& record = scene.CreateGameObject("BotDatabase " + std::to_string(hero), &go.transform())
                           .AddComponent<BotDatabase>();
        // A hero without stats is logged but its record is still added below, since skipping it
        // would shift the index of every later hero.
        if (!GameContent::bots().ApplyTo(hero, record)) Log::Error("No bot stat record for hero " + std::to_string(hero));
        manager.database.push_back(&record);
    }
    manager.red_spawn = Refs(map.Points("red_spawn"));
    manager.blue_spawn = Refs(map.Points("blue_spawn"));
    manager.spawnPoints = Refs(map.Points("spawn"));
    // First spawns and respawns draw on the same "spawn" points; the two team lists stay separate.
    manager.respawnPoints = Refs(map.Points("spawn"));
    manager.preferedBotCount = bots;
    const BotDifficulty::Level level = BotDifficulty::Stored();
    manager.ApplyDifficulty(level, GameContent::difficulty().For(level));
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
    // Both rings use the same physics layer, so the layer does not tell the sides apart; red_team
    // does. With 40 bullets each, a match holds 80.
    red.Populate(MatchScene::kBotBulletsPerSide, MatchScene::kBotBulletLayer);
    auto& blue = go.AddComponent<BotBulletPool>();
    blue.red_team = false;
    blue.Populate(MatchScene::kBotBulletsPerSide, MatchScene::kBotBulletLayer);
    manager.redPool = &red;
    manager.bluePool = &blue;
}

struct ModeText {
    const char* title;
    const char* hint;
};

// The team deathmatch text sits after the switch, so it also serves any value outside the enum.
ModeText TextOf(MatchMode mode) {
    switch (mode) {
        case MatchMode::Demolition: return {"DEMOLITION", "One life. Nine eliminations win."};
        case MatchMode::Deathmatch: return {"DEATHMATCH", "Everyone for themselves. Lead when the clock runs out."};
        case MatchMode::Train: return {"PAYLOAD", "Stand by the wagon to push it to the far end."};
        case MatchMode::Zone: return {"CAPTURE ZONE", "Hold the zone: every second in it scores."};
        case MatchMode::Tdm: break;
    }
    return {"TEAM DEATHMATCH", "The first side to reach the target wins."};
}

// The count-up clock has no place in the modes with a countdown of their own.
void HideClock(UI& ui) {
    // The text's parent is switched off so that the panel around the clock goes with it; a text
    // without a parent stays visible.
    if (!ui.timer_text) return;
    if (Transform* panel = ui.timer_text->transform().parent()) panel->gameObject().SetActive(false);
}

// Bundles references for the mode builders. It owns nothing and must not outlive the Build call
// that fills it.
struct ModeParts {
    Scene& scene;
    const MapLayout& layout;
    Transform& mapRoot;
    GameController& controller;
    UI& ui;
    Player& player;
    EnemyManager& manager;
    MatchSummary& summary;
};

void BuildDeathmatch(const ModeParts& m) {
    auto& dm = m.scene.CreateGameObject("DeathMatchController").AddComponent<DeathMatchController>();
    dm.gameController = &m.controller;
    dm.totalTime = m.layout.countdown;
    m.controller.dmController = &dm;
    // The panel is optional: without a canvas the countdown is still wired to the controller and
    // the summary.
    if (Canvas* canvas = m.ui.GetComponent<Canvas>()) m.controller.dmPanel = &ModeHud::BuildDeathmatch(*canvas, dm);
    m.summary.dmController = &dm;
    HideClock(m.ui);
}

void BuildTrain(const ModeParts& m) {
    Train* train = MapFeatures::BuildTrack(m.scene, m.layout, m.mapRoot);
    Canvas* canvas = m.ui.GetComponent<Canvas>();
    // Both are checked before any link is made, so a failure leaves no half-wired payload: the
    // match goes on without one, and the ordinary clock stays visible.
    if (!train || !canvas) {
        Log::Error("The payload match needs a track in its map and a HUD");
        return;
    }
    TrainPanel& panel = ModeHud::BuildTrain(*canvas);
    panel.gameController = &m.controller;
    panel.totalTime = m.layout.countdown;
    train->panel = &panel;
    m.controller.trainPanel = &panel.gameObject();
    // The same wagon goes to the bots' manager, the hero and the summary, so all of them follow
    // one object.
    m.manager.trainManager = train;
    m.player.train = train;
    m.summary.train = train;
    HideClock(m.ui);
}

void BuildZone(const ModeParts& m) {
    ConquerManager* zone = MapFeatures::BuildZone(m.scene, m.layout, m.mapRoot);
    if (!zone) {
        Log::Error("The capture zone match needs a zone in its map");
        return;
    }
    zone->controller = &m.controller;
    m.manager.zone = &zone->transform();
    // Bots get 0.4 of the full size as half extents, where the true half would be 0.5. A zone 10
    // units wide gives 4 instead of 5, which keeps a margin of 1 unit on each side.
    m.manager.zoneHalfSize = Vector2(m.layout.zone.size.x, m.layout.zone.size.z) * 0.4f;  // well inside the edges
    if (Canvas* canvas = m.ui.GetComponent<Canvas>()) ModeHud::BuildZone(*canvas, *zone);
    m.summary.zone = zone;
}

// Grass, medkits and pickups are built for every mode; the switch then adds what a single mode
// needs. Team deathmatch and demolition add nothing here, as their rules are chosen by the
// variation flags set later in Build.
void BuildMode(const ModeParts& m, MatchMode mode) {
    MapFeatures::BuildGrass(m.scene, m.layout, m.mapRoot);
    MapFeatures::BuildMedkits(m.scene, m.layout, m.mapRoot);
    MapFeatures::BuildPickups(m.scene, m.layout, m.mapRoot);
    if (m.ui.demolition_text) m.controller.demolitionPanel = &m.ui.demolition_text->gameObject();
    switch (mode) {
        case MatchMode::Deathmatch: BuildDeathmatch(m); break;
        case MatchMode::Train: BuildTrain(m); break;
        case MatchMode::Zone: BuildZone(m); break;
        case MatchMode::Tdm:
        case MatchMode::Demolition: break;
    }
}

}  // namespace

// Spelled out instead of cast from the enum, because the front end's numbering skips 4: Zone is
// the fifth enumerator, with value 4, but its index is 5.
int ModeIndex(MatchMode mode) {
    switch (mode) {
        case MatchMode::Tdm: return 0;
        case MatchMode::Demolition: return 1;
        case MatchMode::Deathmatch: return 2;
        case MatchMode::Train: return 3;
        case MatchMode::Zone: return 5;
    }
    return 0;
}

const char* ModeName(MatchMode mode) {
    switch (mode) {
        case MatchMode::Tdm: return MatchScene::kTeamDeathmatch;
        case MatchMode::Demolition: return MatchScene::kDemolition;
        case MatchMode::Deathmatch: return MatchScene::kDeathmatch;
        case MatchMode::Train: return MatchScene::kTrain;
        case MatchMode::Zone: return MatchScene::kZone;
    }
    return MatchScene::kTeamDeathmatch;
}

std::optional<std::string> MatchScene::Unplayable(const MapLayout& layout, const std::string& file, MatchMode mode) {
    const auto needs = [&file](const std::string& field, const std::string& what) {
        return std::optional<std::string>(file + ": " + field + " " + what);
    };
    // Returns nullopt when the set is large enough, otherwise the finished message. A demolition
    // map with a single spawn point gives "points.spawn must hold at least 2 points for a
    // free-for-all match", followed by the note on the free point and "found 1".
    const auto points = [&](const char* set, size_t least, const char* match) -> std::optional<std::string> {
        const size_t found = layout.Points(set).size();
        if (found >= least) return std::nullopt;
        return needs(std::string("points.") + set, "must hold at least " + std::to_string(least) + " point" +
                                                       (least == 1 ? "" : "s") + " for " + match + ", found " +
                                                       std::to_string(found));
    };
    switch (mode) {
        case MatchMode::Demolition:
        // Free-for-all modes return here, so they are never asked for team spawns, a track or a
        // zone.
        case MatchMode::Deathmatch: return points("spawn", 2, "a free-for-all match (its last point is kept free)");
        case MatchMode::Train:
        case MatchMode::Zone:
        case MatchMode::Tdm: break;
    }
    // Team spawns are checked before the track and the zone, so a payload map lacking both red
    // spawns and a track reports the red spawns first.
    if (auto red = points("red_spawn", 1, "a team match")) return red;
    if (auto blue = points("blue_spawn", 1, "a team match")) return blue;
    if (mode == MatchMode::Train && !layout.track.present) return needs("track", "is missing: the payload runs on it");
    if (mode == MatchMode::Zone && !layout.zone.present) return needs("zone", "is missing: the capture zone match is held there");
    return std::nullopt;
}

void MatchScene::Build(Scene& scene, const MatchSceneSettings& settings) {
    // A map this mode cannot be played on stops the program before anything of the match is built.
    if (const MapLayout* layout = GameContent::Map(settings.map)) {
        // A map that is not found skips this check; HeroArena::Build below reports it and returns
        // empty.
        if (const auto why = Unplayable(*layout, GameContent::MapFile(settings.map), settings.mode)) {
            Application::QuitWithError(1, *why);
            return;
        }
    }
    // The inventory's equipped gun goes into the hero's hands.
    const EquippedGun gun = EquippedGun::Primary(Roster::Shared());
    const std::optional<HeroArena> arena =
        HeroArena::Build(scene, settings.map, "this match", gun.Arm(GameContent::heroes()));
    // The arena has already asked the program to quit with its own message, so there is nothing to
    // add here.
    if (!arena) return;
    const MapLayout* layout = arena->layout;
    const BuiltMap& map = arena->map;
    Player& player = *arena->player;
    UI& ui = *arena->ui;
    Scoreboard& scoreboard = *arena->scoreboard;
    player.scoreboard = &scoreboard;
    player.enableScoreboard = true;
    CrosshairHud::Build(ui);
    // Looked up once and used twice: as the body the bots keep clear of and as the object they aim
    // at. When it is null the templates are built without a body to avoid.
    GameObject* hitVolume = HeroRig::HitVolume(player);
    EnemyManager& manager =
        BuildSpawner(scene, map, BotCount(*layout, settings), hitVolume ? &hitVolume->transform() : nullptr);
    manager.player = &player;
    // The hit volume walks with the body (the root stays at the spawn) and is what bot sight
    // rays meet, so a bot's re-check of the hero finds the tag it holds.
    manager.playerObject = hitVolume;
    if (!manager.playerObject) {
        Log::Error("The hero has no hit volume; bots aim at its body");
        manager.playerObject = player.core;
    }
    manager.userInterface = &ui;
    manager.scoreboard = &scoreboard;
    BuildBotBullets(scene, manager);
    ui.player = &player;
    ui.enemyManager = &manager;
    // The root of the touch controls is kept because the pause screen takes it below.
    const TouchHud::Controls touch = TouchHud::Build(ui, player);
    HeroArena::BuildHeroSkills(player, ui);
    PauseScreen::Build(ui, player, touch.root);

    GameObject& match = scene.CreateGameObject("GameController");
    GameController& controller = match.AddComponent<GameController>();
    controller.winScore = settings.winScore;
    controller.active = true;  // the match runs from the start; the end operations clear it
    controller.ui = &ui;
    controller.tdmPanel = ui.tdmPanel;
    player.gameController = &controller;
    player.ui = &ui;
    MusicDirector::AddTo(scene, MusicThemes::kMatch, &controller);
    match.AddComponent<MatchFeedback>().player = &player;
    Ambience::AddTo(scene, settings.map);

    // Created before BuildMode so that the mode builders can store their countdown, wagon or zone
    // in it.
    auto& summary = match.AddComponent<MatchSummary>();
    summary.controller = &controller;
    summary.ui = &ui;
    summary.modeName = ModeName(settings.mode);
    summary.modeIndex = ModeIndex(settings.mode);
    summary.gunName = gun.name;
    summary.gunIndex = gun.index;
    // Runs once the controller, the bot manager and the summary exist, since the mode builders
    // write into all three.
    BuildMode(ModeParts{scene, *layout, *map.geometry, controller, ui, player, manager, summary}, settings.mode);

    auto& variation = match.AddComponent<MapVariationManager>();
    variation.controller = &controller;
    // A capture zone is no mode of its own: it feeds the team deathmatch scores.
    variation.tdm = settings.mode == MatchMode::Tdm || settings.mode == MatchMode::Zone;
    variation.demolition = settings.mode == MatchMode::Demolition;
    variation.deathmatch = settings.mode == MatchMode::Deathmatch;
    variation.train = settings.mode == MatchMode::Train;
    variation.map = settings.map;
    // A zone match has the tdm flag set with index 5, while a plain team deathmatch has the same
    // flag with index 0, so the index is what separates them.
    variation.modeIndex = ModeIndex(settings.mode);
    auto& flow = match.AddComponent<GameFlowManager>();
    flow.enemyManager = &manager;
    const ModeText text = TextOf(settings.mode);
    // The opening's length goes to the flow manager and the camera flight alike, so the two end
    // together.
    MatchOpening::Build(flow, player, ui, settings.openingSeconds, text.title, text.hint);
    ResultsScreen::Build(scene, ui);
}

void MatchScene::OverrideBotCount(std::optional<int> bots) { g_botCountOverride = bots; }

// The order is override, map, settings. An override of 0 counts and gives a match without bots,
// while a layout value of 0 means the map has no say. With no override, a layout of 6 beats
// settings of 10.
int MatchScene::BotCount(const MapLayout& layout, const MatchSceneSettings& settings) {
    if (g_botCountOverride) return *g_botCountOverride;
    return layout.bots > 0 ? layout.bots : settings.bots;
}

// Registers a builder under each scene name; nothing is built until the scene manager runs it.
// Fields a preset does not name keep their defaults, so the pit match still opens with a
// two-second flight.
void MatchScene::Register(SceneManager& scenes) {
    scenes.Register(kTeamDeathmatch, [](Scene& s) { Build(s, MatchSceneSettings{}); });
    scenes.Register(kDemolition, [](Scene& s) {
        Build(s, MatchSceneSettings{.map = "quarry", .mode = MatchMode::Demolition, .bots = 10});
    });
    scenes.Register(kDeathmatch, [](Scene& s) {
        Build(s, MatchSceneSettings{.map = "pit", .mode = MatchMode::Deathmatch, .bots = 9});
    });
    // The payload mode always fields seven bots.
    scenes.Register(kTrain, [](Scene& s) { Build(s, MatchSceneSettings{.map = "railway", .mode = MatchMode::Train}); });
    // Zone points come every second on top of the eliminations, so the target is higher.
    scenes.Register(kZone, [](Scene& s) {
        Build(s, MatchSceneSettings{.map = "plaza", .mode = MatchMode::Zone, .winScore = 100});
    });
    // The settings ask for the default 10 bots in a team deathmatch, so a bigger crowd has to come
    // from the map's own count or the override.
    scenes.Register(kArena, [](Scene& s) {
        MatchSceneSettings settings;
        settings.map = "arena";
        Build(s, settings);
    });
}

}  // namespace hf
