/*
 * Runs the rules of a match, from mode set-up to the declared result. ActivatePanel shows the
 * panel of the chosen mode, sets up its target, then hands the mode to the bot spawner. From then
 * on, writers of the shared static scores raise `updateScores`, and Update answers by logging the
 * scores and running the mode's check, which may call an end operation. Only team deathmatch and
 * demolition have a check here; in the other modes a result comes from a call to an end operation.
 */
#include "game/match/GameController.h"

#include <algorithm>
#include <functional>
#include <string>

#include "game/audio/Announcer.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/TextEffectManager.h"
#include "game/hud/UI.h"
#include "game/match/MatchEvents.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"

namespace hf {

namespace {
// A false flag hides the panel, so ActivatePanel also clears away those of the modes not played.
void ShowPanel(const Ref<GameObject>& panel, bool show) {
    if (panel) panel->SetActive(show);
}
}  // namespace

void GameController::Start() {
    blueScore = 0;
    redScore = 0;
    playerScore = 0;
    loggedBlue_ = 0;
    loggedRed_ = 0;
    // The target is not zeroed; it becomes the baseline, so the first check does not take it for a
    // change.
    loggedObjective_ = objectiveScore;
}

// Score changes made between two checks are handled as one: three kills give a single "score" line
// with the totals. A flag raised while `active` is clear stays raised and is answered once
// `active` is set.
void GameController::Update() {
    // After the result nothing is checked or logged: the result event told the final scores.
    if (!updateScores || !active) return;
    LogScore();
    if (Tdm) UpdateTdm();
    if (demolition) UpdateDemolition();
    updateScores = false;
}

void GameController::ActivatePanel() {
    ShowPanel(tdmPanel, Tdm);
    ShowPanel(trainPanel, train);
    ShowPanel(demolitionPanel, demolition);
    ShowPanel(dmPanel, deathmatch);
    if (demolition) SetDemolition();
    if (Tdm) SetTdm();
    // The payload mode shows its own countdown instead of the match clock.
    if (train && ui) ui->ClearTimer();
    if (deathmatch) SetDeathmatch();
    // Has to come before FitDemolitionToBots, which counts the bots in the spawner's list.
    UpdateEnemyManager();
    if (demolition) FitDemolitionToBots();
}

void GameController::SetTdm() {
    objectiveScore = winScore;
    blueScore = 0;
    redScore = 0;
    if (ui) ui->ActivateTdm();
}

void GameController::SetDemolition() {
    demolitionStart_ = kDemolitionStart;
    objectiveScore = kDemolitionStart;
    loggedObjective_ = objectiveScore;
    // Made equal to the counter first, so the UpdateDemolition call below only draws the 10 and
    // writes no "eliminations_left".
    shownObjective_ = objectiveScore;
    UpdateDemolition();
    if (ui && ui->player) ui->player->SetDemolition(this);
}

// Eliminated bots never return in demolition: with fewer bots than its nine eliminations the
// match could never be won, so its target becomes every bot it has.
void GameController::FitDemolitionToBots() {
    const EnemyManager* manager = ui ? ui->enemyManager : nullptr;
    if (!manager) return;
    const int bots = static_cast<int>(manager->enemies.size());
    if (bots >= kDemolitionStart - 1) return;
    Log::Warning("Demolition with " + std::to_string(bots) + " bots, fewer than the " +
                 std::to_string(kDemolitionStart - 1) + " eliminations it asks for: the match is won once all " +
                 std::to_string(bots) + " are eliminated");
    // With 4 bots the countdown goes from 5 to 1, which is four eliminations. Both baselines move
    // along, or the next check would log the lowered start as progress.
    demolitionStart_ = bots + 1;
    objectiveScore = demolitionStart_;
    loggedObjective_ = objectiveScore;
    shownObjective_ = objectiveScore;
    if (ui) ui->UpdateDemolitionScores(objectiveScore);
    // Without a single bot the target is met already; the next check declares it.
    if (objectiveScore <= 1) updateScores = true;
}

void GameController::SetTrain() {
    if (ui) ui->ClearTimer();
}

void GameController::SetDeathmatch() {
    if (ui) ui->ClearTimer();
    if (ui && ui->player) ui->player->SetDeathmatch(dmController);
}

void GameController::UpdateEnemyManager() {
    EnemyManager* manager = ui ? ui->enemyManager : nullptr;
    if (!manager) {
        Log::Error("GameController: no bot spawner to hand the mode to");
        return;
    }
    manager->controller = this;
    manager->TDM = Tdm;
    manager->train = train;
    manager->demolition = demolition;
    manager->deathmatch = deathmatch;
    if (deathmatch) manager->dmController = dmController;
    manager->SpawnEnemies();
}

void GameController::UpdateTdm() {
    if (ui) ui->UpdateTdmScores();
    // With a target of 20, a check that finds 20 to 20 is a loss, since the win is only tried
    // while red is short.
    if (redScore >= objectiveScore) {
        LoseGame();
    } else if (blueScore >= objectiveScore) {
        WinGame();
    }
    // The player's own death counts too: it raises the red score.
    if (blueScore + redScore == 1) TextEffectManager::firstKill = true;
}

void GameController::UpdateDemolition() {
    if (ui) ui->UpdateDemolitionScores(objectiveScore);
    if (objectiveScore != shownObjective_) {
        shownObjective_ = objectiveScore;
        // From a start of 10, a counter of 7 gives left 6 and eliminated 3. It is emitted ahead of
        // WinGame, so the last step stands before "result" in the log.
        MatchEvents::Emit("eliminations_left", {{"left", std::max(0, objectiveScore - 1)},
                                                {"eliminated", demolitionStart_ - objectiveScore}});
    }
    if (objectiveScore <= 1) {
        ShowPanel(demolitionPanel, false);
        WinGame();
    }
}

// Only the first result counts: a later one would change what the result event told.
void GameController::WinGame() {
    if (!Declarable()) return;
    LogResult("win");
    Announcer::Say("victory");
    if (ui) ui->WinGame();
    active = false;
}

void GameController::LoseGame() {
    if (!Declarable()) return;
    LogResult("lose");
    Announcer::Say("defeat");
    if (ui) ui->LoseGame();
    active = false;
}

void GameController::LoseGameNoFreeze() {
    if (!Declarable()) return;
    LogResult("lose");
    Announcer::Say("defeat");
    if (ui) ui->LoseGameNoFreeze();
    active = false;
}

void GameController::LogScore() {
    // Outside demolition the event leaves the counter out, so a moved target must not cause a line
    // that repeats old scores.
    const bool objectiveMoved = demolition && objectiveScore != loggedObjective_;
    if (blueScore == loggedBlue_ && redScore == loggedRed_ && !objectiveMoved) return;
    loggedBlue_ = blueScore;
    loggedRed_ = redScore;
    loggedObjective_ = objectiveScore;
    if (demolition) {
        MatchEvents::Emit("score", {{"blue", blueScore}, {"red", redScore}, {"bots_left", objectiveScore - 1}});
    } else {
        MatchEvents::Emit("score", {{"blue", blueScore}, {"red", redScore}});
    }
}

bool GameController::Declarable() const {
    if (active) return true;
    Log::Warning("A second match result was declared; the end of the match is already under way");
    return false;
}

void GameController::LogResult(const char* result) {
    // Adds a last "score" line when the result comes from outside Update; if the check has just
    // logged these scores, it writes nothing.
    LogScore();
    // Stops the clock before matchSeconds() is read below, so this event and later readers get the
    // same length of play.
    MatchEvents::MarkResult();
    MatchEvents::Emit("result", {{"result", result},
                                 {"blue", blueScore},
                                 {"red", redScore},
                                 {"kills", ui ? ui->player_kills : 0},
                                 {"deaths", ui ? ui->player_deaths : 0},
                                 {"match_seconds", MatchEvents::matchSeconds()}});
}

void GameController::UpdateZombie() { RearrangeScoreboard(); }

// Sorts in descending order: player 3, blue 7 and red 5 give {7, 5, 3}. The list does not tell
// whose score is whose.
void GameController::RearrangeScoreboard() {
    zombieScores_ = {playerScore, blueScore, redScore};
    std::sort(zombieScores_.begin(), zombieScores_.end(), std::greater<>());
}

}  // namespace hf
