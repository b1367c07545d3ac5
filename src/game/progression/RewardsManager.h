#pragma once
// Pays the player at the end of a match: coins, gems and cups through the scene's Currency,
// experience into "xp", and the run of consecutive wins in "win_streak"; then hands the
// numbers to the results screen.
//
// Prizes of a win (k = the player's kills): the streak grows by one; the base is
// min(5 x streak, 50) + 25 for the most valuable player + 50; b = trunc(base x 0.7) in single
// precision; coins = 5k + trunc(b x 0.5); cups = trunc(b x 0.47); 10 experience; one gem for
// the most valuable player. A loss resets the streak, pays no coins, costs 10 cups (the
// balance stops at 0) and hides the win-streak panel. Both add a gem for a streak above 3, a
// gem for ten or more kills and 5 experience per kill.
//
// The arithmetic saturates: prizes, the streak and the experience total stay within 32 bits
// (experience and a stored streak below 0 count as 0), and the whole payment is one commit of
// the store. A match pays once: a second CalculateRewards in the same scene logs a warning and changes
// nothing. Main thread only.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class UI;
class Currency;

class RewardsManager : public Component {
public:
    // What the last paid match earned, kept for the reward scene that follows it.
    struct Prize {
        int32_t coins = 0, gems = 0, cups = 0, xp = 0;
        bool paid = false;  // false until a match has been paid in this run
    };
    static Prize lastPrize;

    // Set by the match end just before it asks for the rewards.
    UI* ui = nullptr;
    Ref<GameObject> winStreakPanel;
    // Consecutive wins including this match.
    int32_t streak = 0;
    Currency* currency = nullptr;
    int32_t coinPrize = 0;
    int32_t gemPrize = 0;
    int32_t cupPrize = 0;
    int32_t xpPrize = 0;

    // Before the first frame: streak = "win_streak", every prize 0.
    void Start() override;

    // Computes the prizes, then SaveRewards, DisplayRewards and ui->UpdateMedals(playerRate).
    void CalculateRewards(bool isWin, int playerKills, bool isMvp, int playerRate);
    // "win_streak" = streak; the three prizes added to the balances; "xp" read and raised by
    // the experience prize; after CalculateRewards also "stat_kills", the kills counted with
    // this match. One commit; true when it was made.
    bool SaveRewards();
    // ui->ShowRewards(coinPrize, gemPrize, cupPrize, streak).
    void DisplayRewards();

    // True once this match's rewards were calculated and stored.
    bool rewarded() const { return rewarded_; }

private:
    void PrizesOfWin(int playerKills, bool isMvp);
    void PrizesOfLoss();

    bool rewarded_ = false;
    // The "kills" statistic with this match's kills, when there is a data folder to count in.
    std::optional<int32_t> countedKills_;
};

}  // namespace hf
