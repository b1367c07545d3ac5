#include "game/progression/RewardsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/audio/GameSounds.h"
#include "game/hud/UI.h"
#include "game/match/MatchEvents.h"
#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/StatsManager.h"
#include "platform/device/Screen.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"

namespace hf {
namespace {
constexpr int32_t kMvpBonus = 25;
constexpr int32_t kBaseOfWin = 50;
constexpr int32_t kStreakStep = 5;
constexpr int32_t kStreakCap = 50;
constexpr int32_t kXpOfWin = 10;
constexpr int32_t kXpPerKill = 5;
constexpr int32_t kCoinsPerKill = 5;
constexpr int32_t kCupsOfLoss = -10;
constexpr int32_t kStreakForGem = 3;  // a streak above this earns a gem
constexpr int kKillsForGem = 9;       // more kills than this earn a gem

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Truncation toward zero of a single-precision product, as the prize table is computed.
int32_t TruncTimes(int32_t value, float factor) {
    return static_cast<int32_t>(static_cast<float>(value) * factor);
}

// Prizes and totals are summed in 64 bits and kept within [low, INT32_MAX], so a stored
// streak or experience at the top of the range cannot wrap into a negative payment.
int32_t Saturated(int64_t value, int64_t low = std::numeric_limits<int32_t>::min()) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, kInt32Max));
}
}  // namespace

RewardsManager::Prize RewardsManager::lastPrize;

void RewardsManager::Start() {
    streak = PlayerPrefs::GetInt(prefs::win_streak);
    if (streak < 0) {
        Log::Warning("Stored win streak " + std::to_string(streak) + " is below 0: read as 0");
        streak = 0;
    }
    coinPrize = 0;
    gemPrize = 0;
    cupPrize = 0;
    xpPrize = 0;
}

void RewardsManager::CalculateRewards(bool isWin, int playerKills, bool isMvp, int playerRate) {
    if (rewarded_) {
        Log::Warning("Rewards of this match were already paid; a second result pays nothing");
        return;
    }
    rewarded_ = true;
    if (isWin) {
        PrizesOfWin(playerKills, isMvp);
    } else {
        PrizesOfLoss();
    }
    if (streak > kStreakForGem) gemPrize += 1;
    if (playerKills > kKillsForGem) gemPrize += 1;
    xpPrize = Saturated(xpPrize + int64_t{kXpPerKill} * playerKills);
    const std::string dataDir = Application::persistentDataPath();
    if (!dataDir.empty()) {
        countedKills_ = Saturated(int64_t{StatsManager::CountedKills(dataDir)} + std::max(playerKills, 0), 0);
    }
    const bool saved = SaveRewards();
    lastPrize = {coinPrize, gemPrize, cupPrize, xpPrize, true};
    MatchEvents::Emit("rewards", {{"result", isWin ? "win" : "lose"},
                                  {"coins", coinPrize},
                                  {"gems", gemPrize},
                                  {"cups", cupPrize},
                                  {"xp", xpPrize},
                                  {"streak", streak}});
    // Daily quests measure their progress against the kills counted here. Only what the store
    // holds: the kills are part of the payment's commit, and the file follows it.
    if (saved && countedKills_) StatsManager::SetInFile(dataDir, StatsManager::kKills, *countedKills_);
    DisplayRewards();
    if (ui) ui->UpdateMedals(playerRate);
}

void RewardsManager::PrizesOfWin(int playerKills, bool isMvp) {
    streak = Saturated(int64_t{streak} + 1);
    int32_t mvpBonus = 0;
    if (isMvp) {
        mvpBonus = kMvpBonus;
        gemPrize += 1;
    }
    const int32_t base =
        static_cast<int32_t>(std::min<int64_t>(int64_t{kStreakStep} * streak, kStreakCap)) + mvpBonus + kBaseOfWin;
    const int32_t b = TruncTimes(base, 0.7f);
    coinPrize = Saturated(int64_t{kCoinsPerKill} * playerKills + TruncTimes(b, 0.5f));
    cupPrize = TruncTimes(b, 0.47f);
    xpPrize = kXpOfWin;
}

void RewardsManager::PrizesOfLoss() {
    streak = 0;
    cupPrize = kCupsOfLoss;
    coinPrize = 0;
    gemPrize = 0;
    if (winStreakPanel) winStreakPanel->SetActive(false);
}

bool RewardsManager::SaveRewards() {
    // One commit for the whole payment, the kills it counts included: a crash leaves the match
    // either unpaid or paid.
    PrefsTransaction payment;
    if (countedKills_) PlayerPrefs::SetInt(prefs::stat_kills, *countedKills_);
    PlayerPrefs::SetInt(prefs::win_streak, streak);
    if (currency) {
        currency->AddData(coinPrize, gemPrize, cupPrize);
    } else {
        Log::Error("RewardsManager has no Currency: coins, gems and cups of this match are not stored");
    }
    PlayerPrefs::SetInt(prefs::xp, Saturated(int64_t{PlayerPrefs::GetInt(prefs::xp)} + xpPrize, 0));
    return payment.Commit();
}

void RewardsManager::DisplayRewards() {
    if (!ui) {
        Log::Error("RewardsManager has no results screen to show the rewards on");
        return;
    }
    ui->ShowRewards(coinPrize, gemPrize, cupPrize, streak);
    GameSounds::Reward();
}

}  // namespace hf
