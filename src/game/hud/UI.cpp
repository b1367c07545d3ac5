#include "game/hud/UI.h"

#include <cmath>

#include "game/bots/EnemyManager.h"
#include "game/hud/EliminatedText.h"
#include "game/hud/GivenDamageEffect.h"
#include "game/hud/MenuManager.h"
#include "game/hud/Podium.h"
#include "game/match/GameController.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerHeroManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/RewardsManager.h"
#include "game/weapons/ReloadUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Profiler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

namespace {
// A label that is not bound is allowed: its text is dropped without a log entry.
void Show(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

// The clock is not restarted here: a match set-up that stopped it before this Start wins.
// A killed-by request left by the previous match (a death that lost it) is dropped.
void UI::Start() {
    // The flags are static, so they keep the last match's values across a scene load until they
    // are cleared here.
    win = false;
    lose = false;
    drawRevive = false;
    Show(username_text, PlayerPrefs::GetString(prefs::name));
    UpdateKD();
}

void UI::UpdateKD() {
    Show(kd_text, std::to_string(player_kills) + "/" + std::to_string(player_deaths));
}

void UI::ActivateTdm() {
    if (tdmPanel) tdmPanel->SetActive(true);
    Show(objectiveText, std::to_string(GameController::objectiveScore));
    UpdateTdmScores();
}

void UI::UpdateTdmScores() {
    Show(tdmRed, std::to_string(GameController::redScore));
    Show(tdmBlue, std::to_string(GameController::blueScore));
}

void UI::UpdateDemolitionScores(int score) {
    Show(demolition_text, std::to_string(score));
    if (demolitionPanel) demolitionPanel->SetActive(true);
}

void UI::ClearTimer() {
    // The flag has to go down as well: with the clock still running, the next Update would write
    // the time over the blank.
    timer_active_ = false;
    Show(timer_text, " ");
}

// Example: 125.7 gives floor(2.095) = 2 minutes and floor(5.7) = 5 seconds; 5 is not above 9, so
// the separator is ":0" and the text reads 2:05. Minutes do not roll over into hours, so 3725
// reads 62:05.
std::string UI::ClockText(double seconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
    const auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0)));
    return std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

void UI::Update() {
    HF_PROFILE_SCOPE("HUD");
    if (Input::GetButtonUp("Leave")) {
        if (Engine* engine = Engine::Current()) engine->scenes().Load(kLeaveScene);
    }
    // EndGame already drops a pending request, so the check on `lose` covers one raised after the
    // match was lost.
    if (drawRevive && !lose) {
        // The reload ring shrinks back while the hero is down.
        ReloadUI::animationActive = false;
        ReloadUI::update_ = true;
        Show(killedBy_text, killedBy.empty() ? noKillerText : killedBy);
        if (anim) anim->SetBool("revive", true);
        // The timer is restarted through its one handle, so a second death during the banner gets
        // the full time instead of being hidden by the older timer.
        RestartRoutine(bannerRoutine_, BannerTimer());
        drawRevive = false;
    }
    if (timer_active_) {
        totalTime_ += static_cast<double>(Time::deltaTime());
        Show(timer_text, ClockText(totalTime_));
    }
}

Routine UI::BannerTimer() {
    co_await wait(reviveTime);
    if (anim) anim->SetBool("revive", false);
}

// The streak counts at once while the feed shows names one by one. Example: kills at 0, 3 and 6
// seconds are each within 3.5 seconds of the one before, so the third reads Triple Kill; the next
// at 10 seconds comes too late and counts as 1 again.
void UI::NewEliminate(const std::string& name) {
    names.push_back(name);
    killSequel_ += 1;
    // The old window is stopped before a new one starts, or its expiry would zero the streak that
    // was just extended.
    if (sequelRoutine_) StopRoutine(sequelRoutine_);
    CheckKillSequel();
    sequelRoutine_ = StartRoutine(SequelWindow());
    // While an entry is on screen the name only waits in the queue, and CheckEliminate picks it up
    // later.
    if (!activeEliminate_) SpawnEliminate();
}

Routine UI::SequelWindow() {
    co_await wait(kStreakWindow);
    killSequel_ = 0;
}

void UI::CheckKillSequel() {
    // The wrap is written back, so the cycle goes on: the seventh kill counts as 3 and reads
    // Triple Kill. The streak leaves this line at 5 or less, which keeps the background index at 3
    // or less.
    if (killSequel_ == 6) killSequel_ = 2;
    switch (killSequel_) {
        case 2: ShowKillSequel("Double Kill"); break;
        case 3: ShowKillSequel("Triple Kill"); break;
        case 4: ShowKillSequel("Quad Kill"); break;
        case 5: ShowKillSequel("Penta Kill"); break;
        default: break;
    }
}

void UI::ShowKillSequel(const std::string& sequel) {
    Show(sequel_text, sequel);
    if (doubleKillAnim) {
        // Restarts the banner from its beginning even while it still plays.
        doubleKillAnim->Play("effect_");
        doubleKillAnim->Play("effect");
    }
    // A streak of 2 maps to background 0 and a streak of 5 to background 3. The range check below
    // covers a list with too few sprites and a direct call made with a shorter streak.
    const int back = killSequel_ - 2;
    if (!sequelRenderer) return;
    if (back >= 0 && back < static_cast<int>(sequel_backs.size())) {
        sequelRenderer->sprite = sequel_backs[static_cast<size_t>(back)];
    } else {
        Log::Warning("UI: no streak background for a streak of " + std::to_string(killSequel_));
    }
}

void UI::SpawnEliminate() {
    if (names.empty()) {
        activeEliminate_ = false;
        return;
    }
    const std::string name = names.front();
    activeEliminate_ = true;
    if (eliminateTemplate) {
        const Vector3 at = eliminatePos ? eliminatePos->position() : Vec3::zero;
        Transform* parent = eliminateParent ? &eliminateParent->transform() : nullptr;
        GameObject& entry = Instantiate(eliminateTemplate, at, Quat::identity, parent);
        spawned_ = &entry;
        if (auto* text = entry.GetComponentInChildren<EliminatedText>()) {
            text->UpdateText(name);
        } else {
            Log::Error("UI: the kill feed template has no EliminatedText");
        }
    } else {
        Log::Error("UI: no kill feed template");
    }
    // The name leaves the queue and the timer starts even when no entry could be created, so the
    // feed keeps draining instead of growing.
    names.erase(names.begin());
    RestartRoutine(eliminateRoutine_, EliminateTimer());
}

Routine UI::EliminateTimer() {
    co_await wait(eliminatedTime);
    // This call stays last: with names still queued it restarts eliminateRoutine_, the handle of
    // this very routine.
    CheckEliminate();
}

// Frees the single feed slot, then either refills it or lowers activeEliminate_, which lets the
// next NewEliminate start the feed again.
void UI::CheckEliminate() {
    if (GameObject* entry = spawned_.Get()) {
        // Hidden at once: removal waits for the end of the frame, after this frame is drawn,
        // and the next entry must not share a frame with it.
        entry->SetActive(false);
        Destroy(*entry);
    }
    spawned_.Reset();
    if (!names.empty()) {
        SpawnEliminate();
    } else {
        activeEliminate_ = false;
    }
}

void UI::NewHitEffect(int damage) {
    if (!damageEffectTemplate) {
        Log::Error("UI: no given-damage template");
        return;
    }
    GameObject& popup = Instantiate(damageEffectTemplate, Vec3::zero, Quat::identity);
    if (auto* effect = popup.GetComponentInChildren<GivenDamageEffect>()) {
        effect->UpdateText(damage, HUD.Get());
    } else {
        Log::Error("UI: the given-damage template has no GivenDamageEffect");
    }
}

void UI::PlayUltiAnim(const std::string& anim_name) {
    if (ultiPanelAnim) ultiPanelAnim->Play(anim_name);
}

// The result only raises its flag, stops the clock and freezes the bots so far; the banners,
// the results screen and the end routine come with the match-end flow.
void UI::WinGame() {
    win = true;
    lose = false;
    FreezeBots();
    EndGame();
    StartEnd(endDelay);
}

void UI::LoseGame() {
    win = false;
    lose = true;
    FreezeBots();
    EndGame();
    StartEnd(endDelay);
}

// The player already died and ended the match: its controls stay as the death left them, and
// the results wait one second longer so the death view plays out. The bots stop where they
// stand, as after any result: a lost match is over for them too.
void UI::LoseGameNoFreeze() {
    win = false;
    lose = true;
    if (enemyManager) enemyManager->FreezeEnemies();
    EndGame();
    endDelay += 1.0f;
    StartEnd(endDelay);
}

void UI::FreezeBots() {
    if (player) player->Freeze();
    if (enemyManager) enemyManager->FreezeEnemies();
    if (autoShoot) autoShoot->Freeze();
}

// Both results' objects are set from the flags, the losing side's to hidden, so a later result
// swaps the banner although StartEnd does not start the end routine again.
void UI::EndGame() {
    drawRevive = false;
    if (win_result) win_result->SetActive(win);
    if (winFlag) winFlag->SetActive(win);
    if (lose_result) lose_result->SetActive(lose);
    if (loseFlag) loseFlag->SetActive(lose);
    SetEndBool("result", true);
}

// Only the first result of a match plays the end out; the controller already lets no second
// one through, this keeps the rewards single if another caller does.
void UI::StartEnd(float seconds) {
    if (endStarted_) {
        Log::Warning("A second match result was declared; the end of the match is already under way");
        return;
    }
    endStarted_ = true;
    RestartRoutine(endRoutine_, EndTimer(seconds));
}

Routine UI::EndTimer(float seconds) {
    co_await wait(seconds);
    FinalizeGame();
}

void UI::FinalizeGame() {
    // The rewards are calculated below, so a repeated call must stop here or the match would be
    // paid twice.
    if (finalized_) return;
    finalized_ = true;
    // The results screen is used with the pointer, so it is freed as well as shown.
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
    SetEndBool("final", true);
    if (playerObject) playerObject->SetActive(false);
    if (enemyManager) enemyManager->DestroyAllEnemies();
    timer_active_ = false;
    Show(player_death_text, "Deaths: " + std::to_string(player_deaths));
    Show(player_kills_text, "Kills: " + std::to_string(player_kills));
    if (rewardsManager) {
        // The back pointer is set before the calculation because the amounts return through
        // ShowRewards.
        rewardsManager->ui = this;
        // `win` is read only now, after the wait, so the rewards follow the flags as they stand at
        // this moment.
        rewardsManager->CalculateRewards(win, player_kills, true, 0);
    } else {
        Log::Error("UI has no RewardsManager: this match pays nothing");
    }
    if (podium) {
        podium->gameObject().SetActive(true);
        podium->ShowHero(PlayerHeroManager::globalHeroIndex);
    }
}

void UI::ShowRewards(int coinPrize, int gemPrize, int cupPrize, int streak) {
    Show(coin_text, std::to_string(coinPrize));
    Show(gem_text, std::to_string(gemPrize));
    Show(cup_text, std::to_string(cupPrize));
    Show(streak_text, std::to_string(streak));
}

void UI::UpdateMedals(int player_rate) {
    // Hiding comes before the range check, so a rejected index also clears a medal shown earlier.
    for (const auto& medal : medals) {
        if (medal) medal->SetActive(false);
    }
    if (player_rate < 0 || player_rate >= static_cast<int>(medals.size())) {
        Log::Error("UI has no medal " + std::to_string(player_rate) + " to show");
        return;
    }
    if (medals[player_rate]) medals[player_rate]->SetActive(true);
}

void UI::GoReward() { SceneManager::LoadScene(kRewardScene); }

void UI::ReplayGame() { SceneManager::LoadScene(kReplayScene); }

// The bool goes first so that the closing animation has kMenuDelay to play before the scene is
// replaced. Pressing the button again restarts that wait.
void UI::GoMenu() {
    SetEndBool("menu", true);
    RestartRoutine(menuRoutine_, MenuTimer());
}

Routine UI::MenuTimer() {
    co_await wait(kMenuDelay);
    SceneManager::LoadScene(kMenuScene);
}

// Unlike FreezeBots, this sets the player's static flag without needing `player`, and leaves
// auto-shoot's own freeze alone. It declares no result, so the match clock keeps running.
void UI::LockGame() {
    Player::freeze = true;
    if (menuManager) menuManager->active = false;
    Input::SetCursorVisible(true);
    if (enemyManager) enemyManager->FreezeEnemies();
}

void UI::SetEndBool(const char* name, bool value) {
    for (const Ref<Animator>& a : {anim, resultsAnim}) {
        if (a && a->HasParameter(name)) a->SetBool(name, value);
    }
}

}  // namespace hf
