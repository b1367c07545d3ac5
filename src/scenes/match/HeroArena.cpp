/*
 * Sets up the common ground of a hero scene in one pass: the layout is looked up first, and a
 * missing one ends the build before the scene is touched. The map then supplies the hero's start,
 * and the HUD supplies the interface and the scoreboard, which the id pool also receives. The
 * returned struct only points at objects the scene holds. BuildHeroSkills is a second step, since
 * it needs the player and the interface that Build hands back.
 */
#include "scenes/match/HeroArena.h"

#include "game/match/IdPool.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/skills/BagThrower.h"
#include "game/progression/FirstLaunchGuard.h"
#include "platform/core/Core.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/RenderSettings.h"
#include "scenes/GameContent.h"
#include "scenes/match/PostStack.h"
#include "scenes/match/SkillRig.h"
#include "scenes/match/TagSight.h"

namespace hf {

std::optional<HeroArena> HeroArena::Build(Scene& scene, const std::string& mapName, const std::string& what,
                                          const HeroCatalog& heroes) {
    HeroArena arena;
    arena.layout = GameContent::Map(mapName);
    const std::string file = GameContent::MapFile(mapName);
    if (!arena.layout) {
        Application::QuitWithError(1, file + ": the map of " + what + " is missing");
        return std::nullopt;
    }
    FirstLaunchGuard::WriteDefaultsIfFresh();
    RenderSettings::Of(scene);
    NavMeshWorld::Of(scene).settings().requiredBy = file;
    arena.map = MapBuilder::Build(scene, *arena.layout);
    // The first start point wins and any others are ignored; a map without one puts the hero at
    // the origin.
    const auto& start = arena.map.Points("player_start");
    arena.player = &HeroRig::Build(scene, heroes, start.empty() ? Vec3::zero : start[0]->position());
    PostStack::ForHero(scene, *arena.player);
    TagSight::Apply(scene);
    arena.ids = &scene.CreateGameObject("IdPool").AddComponent<IdPool>();
    const MatchHud::Parts hud = MatchHud::Build(scene);
    arena.ui = &hud.ui;
    arena.scoreboard = &hud.scoreboard;
    arena.ids->scoreboard = arena.scoreboard;
    return arena;
}

void HeroArena::BuildHeroSkills(Player& player, UI& ui) {
    const SkillTuning& skills = GameContent::skills();
    player.leoExtraDamage = skills.leoExtraDamage;
    player.plaguePoison = skills.plaguePoison;
    if (player.coreController) player.coreController->leoSprint = skills.leoSprint;
    BagThrower* bag = SkillRig::AddPlayerBag(player, skills.bag);
    // Without an ultimate manager the hero's part of the HUD is left out, though the tuning and
    // the bag are already in place.
    if (player.ultiManager) MatchHud::BuildHeroHud(ui, player, *player.ultiManager, bag);
}

}  // namespace hf
