/*
 * Copies the state of a match into the run summary under fixed keys. LateUpdate sets the running
 * figures again each time, so the summary holds the latest ones whenever the run stops. The
 * loadout is set once and the stored balances up to twice, at the start and after the rewards are
 * paid. ReportRunEnd is separate from that loop and adds the event count, the log's hash and the
 * play and bot activity totals.
 */
#include "game/match/MatchSummary.h"

#include "game/bots/BotDifficulty.h"

#include <cmath>

#include "game/bots/BotActivity.h"
#include "game/hud/UI.h"
#include "game/match/ConquerManager.h"
#include "game/match/DeathMatchController.h"
#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/match/Train.h"
#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/player/PlayerHeroManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/progression/RewardsManager.h"
#include "game/skills/BagThrower.h"
#include "game/skills/UltiManager.h"
#include "platform/core/RunSummary.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

// The flags are tested in a fixed order, so a controller with both Tdm and train set reads "tdm".
const char* ModeName(const GameController* c) {
    if (!c) return "none";
    if (c->Tdm) return "tdm";
    if (c->demolition) return "demolition";
    if (c->deathmatch) return "deathmatch";
    if (c->train) return "train";
    return "none";
}

}  // namespace

void MatchSummary::LateUpdate() {
    Report();
    const bool paid = ui && ui->rewardsManager && ui->rewardsManager->rewarded();
    // True on the first pass, then once more when the rewards are first seen as paid, so the
    // balances set at the start are replaced by those after the payment. If they are already paid
    // on the first pass, there is no second report.
    if (!balancesReported_ || (paid && !paidReported_)) {
        if (!balancesReported_) ReportLoadout();
        ReportBalances();
        balancesReported_ = true;
        paidReported_ = paid;
    }
}

void MatchSummary::ReportLoadout() const {
    // After the first frame's Starts, so the hero loader has settled the hero.
    const int hero = PlayerHeroManager::globalHeroIndex;
    const auto& roster = Roster::Shared().heroes;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // index outside the roster, say 12 among 10 heroes, is reported as "hero 12".
    RunSummary::Set("hero", hero >= 0 && static_cast<size_t>(hero) < roster.size() ? roster[static_cast<size_t>(hero)].name
                                                                                    : "hero " + std::to_string(hero));
    RunSummary::Set("hero_index", static_cast<int64_t>(hero));
    RunSummary::Set("gun", gunName);
    RunSummary::Set("gun_index", static_cast<int64_t>(gunIndex));
    RunSummary::Set("difficulty", BotDifficulty::Name(BotDifficulty::Stored()));
}

void MatchSummary::ReportBalances() {
    // A scene-less Currency decodes the store the way the next scene's one will.
    Currency stored;
    // The charts and the save method are set before LoadCurrencies, so the load finds both in
    // place.
    stored.UseCharts(EconomyCharts::Shared());
    stored.saveMethod = PlayerPrefs::GetInt(prefs::save_system);
    stored.LoadCurrencies();
    RunSummary::Set("balances.coins", stored.coins);
    RunSummary::Set("balances.gems", stored.gems);
    RunSummary::Set("balances.cups", stored.cups);
    RunSummary::Set("balances.xp", PlayerPrefs::GetInt(prefs::xp));
    RunSummary::Set("balances.win_streak", PlayerPrefs::GetInt(prefs::win_streak));
}

void MatchSummary::ReportRunEnd() {
    RunSummary::Set("events", MatchEvents::count());
    // Sent as text of 16 digits, which keeps all 64 bits and any leading zeros.
    RunSummary::Set("events_hash", MatchEvents::hashHex());
    // Rounded to the millisecond, like the log's times.
    RunSummary::Set("match_seconds", std::round(MatchEvents::matchSeconds() * 1000.0) / 1000.0);
    // Kept to two decimals: 12.3456 becomes 12.35.
    RunSummary::Set("bots_idle_pct", std::round(BotActivity::idlePercent() * 100.0) / 100.0);
    RunSummary::Set("bots_silent", BotActivity::silent());
}

void MatchSummary::Report() {
    // A negative resultTime_ means no result has been seen yet. The first pass that finds a win or
    // a loss fixes the time, and later passes leave it alone.
    if (resultTime_ < 0.0 && (UI::win || UI::lose)) resultTime_ = Time::timeAsDouble();
    // A name set on this component goes ahead of the one worked out from the controller's flags.
    RunSummary::Set("mode", modeName.empty() ? ModeName(controller) : modeName.c_str());
    RunSummary::Set("mode_index", modeIndex);
    RunSummary::Set("result", UI::win ? "win" : (UI::lose ? "lose" : "none"));
    RunSummary::Set("result_time", resultTime_);
    RunSummary::Set("blue", GameController::blueScore);
    RunSummary::Set("red", GameController::redScore);
    RunSummary::Set("kills", ui ? ui->player_kills : 0);
    RunSummary::Set("deaths", ui ? ui->player_deaths : 0);
    RunSummary::Set("ultis_used", UltiManager::usedCount);
    RunSummary::Set("skills_used", BagThrower::playerThrows);
    RunSummary::Set("bot_skills_used", BagThrower::botThrows);
    const RewardsManager* rewards = ui ? ui->rewardsManager : nullptr;
    // Without a rewards manager the prizes read 0, so these keys are set in every mode.
    RunSummary::Set("rewards.coins", rewards ? rewards->coinPrize : 0);
    RunSummary::Set("rewards.gems", rewards ? rewards->gemPrize : 0);
    RunSummary::Set("rewards.cups", rewards ? rewards->cupPrize : 0);
    RunSummary::Set("rewards.xp", rewards ? rewards->xpPrize : 0);
    RunSummary::Set("rewards.streak", rewards ? rewards->streak : 0);
    ReportModeFigures();
}

// Each group depends on its own object or flag, so a summary has no keys for modes that are not
// there instead of misleading zeros.
void MatchSummary::ReportModeFigures() const {
    if (controller && controller->demolition) {
        // A start of 10 and a counter of 4 give 6. With only 4 bots the start is 5, so a win at 1
        // gives 4.
        RunSummary::Set("demolition.eliminated", controller->demolitionStart() - GameController::objectiveScore);
    }
    if (dmController) {
        RunSummary::Set("deathmatch.place", dmController->PlayerPlace());
        RunSummary::Set("deathmatch.score", dmController->playerScore());
        RunSummary::Set("deathmatch.leader", dmController->bestScore());
    }
    if (train) {
        RunSummary::Set("train.position", train->position());
        RunSummary::Set("train.road", train->roadLength);
    }
    if (zone) {
        RunSummary::Set("zone.blue", zone->bluePoints());
        RunSummary::Set("zone.red", zone->redPoints());
    }
}

}  // namespace hf
