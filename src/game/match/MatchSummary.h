#pragma once
// Reports the match in the headless run summary: mode ("tdm", "demolition", "deathmatch",
// "train" or "none"), result ("win", "lose" or "none"), the team scores and the player's kills
// and deaths. Refreshed every frame, so the summary holds the state at the end of the run.
// Also the prizes of the match ("rewards": coins, gems, cups, xp, streak; all 0 until the results
// screen has paid them, streak the stored one until then) and the player's stored totals
// ("balances": coins, gems, cups, xp, win_streak), decoded from the preference store at the
// first frame and again once the rewards are stored.
#include "platform/core/Component.h"

namespace hf {

class GameController;
class UI;

class MatchSummary : public Component {
public:
    GameController* controller = nullptr;
    UI* ui = nullptr;

    void LateUpdate() override;
    void Report() const;
    // The stored balances, experience and win streak, read back from the preference store.
    static void ReportBalances();
    // Once, as a headless run ends: "events" (count), "events_hash" (16 hex digits) and
    // "match_seconds" (play from the end of the opening to the declared result, or to the end of
    // the run when none was declared; 0 outside a match), "bots_idle_pct" and "bots_silent"
    // (BotActivity). Figures that would cost a summary write every frame are reported here.
    static void ReportRunEnd();

private:
    bool balancesReported_ = false;
    bool paidReported_ = false;
};

}  // namespace hf
