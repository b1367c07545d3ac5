#include "game/match/MatchSummary.h"

#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "platform/core/RunSummary.h"

namespace hf {
namespace {

const char* ModeName(const GameController* c) {
    if (!c) return "none";
    if (c->Tdm) return "tdm";
    if (c->demolition) return "demolition";
    if (c->deathmatch) return "deathmatch";
    if (c->train) return "train";
    return "none";
}

}  // namespace

void MatchSummary::LateUpdate() { Report(); }

void MatchSummary::Report() const {
    RunSummary::Set("mode", ModeName(controller));
    RunSummary::Set("result", UI::win ? "win" : (UI::lose ? "lose" : "none"));
    RunSummary::Set("blue", GameController::blueScore);
    RunSummary::Set("red", GameController::redScore);
    RunSummary::Set("kills", ui ? ui->player_kills : 0);
    RunSummary::Set("deaths", ui ? ui->player_deaths : 0);
}

}  // namespace hf
