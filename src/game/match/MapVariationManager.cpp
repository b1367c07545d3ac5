#include "game/match/MapVariationManager.h"

#include "game/match/GameController.h"
#include "platform/core/Log.h"

namespace hf {

void MapVariationManager::Start() { UpdateGame(); }

void MapVariationManager::UpdateGame() {
    if (!controller) {
        Log::Error("MapVariationManager: no match controller");
        return;
    }
    controller->demolition = demolition;
    controller->train = train;
    controller->Tdm = tdm;
    controller->deathmatch = deathmatch;
    controller->ActivatePanel();
}

}  // namespace hf
