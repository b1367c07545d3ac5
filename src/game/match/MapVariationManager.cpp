/*
 * Starts the match of a scene from its mode flags: log first, then the controller's flags, then
 * its set-up, which reads those flags and spawns the bots.
 */
#include "game/match/MapVariationManager.h"

#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void MapVariationManager::Start() { UpdateGame(); }

const char* MapVariationManager::modeName() const {
    // The first flag set wins, so tdm and train together read "tdm".
    if (tdm) return "tdm";
    if (demolition) return "demolition";
    if (deathmatch) return "deathmatch";
    if (train) return "train";
    if (zombie) return "zombie";
    return "none";
}

void MapVariationManager::UpdateGame() {
    if (!controller) {
        Log::Error("MapVariationManager: no match controller");
        return;
    }
    // Zeroes the clock first, so match_start is stamped 0.000.
    MatchEvents::BeginMatch();
    // The hero loader reads the same key when the player starts.
    MatchEvents::Emit("match_start", {{"mode", modeName()},
                                      {"mode_index", modeIndex},
                                      {"map", map},
                                      {"seed", static_cast<int64_t>(Random::seed())},
                                      {"hero", PlayerPrefs::GetInt(prefs::hero)}});
    // `zombie` is not copied; a scene with only that flag leaves the controller's four false.
    controller->demolition = demolition;
    controller->train = train;
    controller->Tdm = tdm;
    controller->deathmatch = deathmatch;
    controller->ActivatePanel();
}

}  // namespace hf
