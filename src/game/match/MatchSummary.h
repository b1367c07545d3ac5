#pragma once
// Reports the match in the headless run summary: mode ("tdm", "demolition", "deathmatch",
// "train", "zone" or "none") and its front-end index (`mode_index`, 0..5; -1 for none), result
// ("win", "lose" or "none") and `result_time` (game seconds at which it was declared, -1 while
// none), the team scores and the player's kills and deaths. Refreshed every frame, so the summary holds the state at the end of the run.
// Also the prizes of the match ("rewards": coins, gems, cups, xp, streak; all 0 until the results
// screen has paid them, streak the stored one until then) and the player's stored totals
// ("balances": coins, gems, cups, xp, win_streak), decoded from the preference store at the
// first frame and again once the rewards are stored.
// The hero played ("hero": its name, "hero_index") and the primary gun it carries ("gun",
// "gun_index"; the inventory's equipped gun), reported once the hero is loaded.
// The mode's own figures: demolition "demolition.eliminated" (bots eliminated of the nine, or of
// the fewer bots there are, to win); deathmatch "deathmatch.place" (the player's place,
// 1 = leading or tied), "deathmatch.score" and "deathmatch.leader" (the best bot score); payload
// "train.position" (units the payload stands ahead of its start toward the blue end, negative
// toward the red end) and "train.road"; capture zone "zone.blue" and "zone.red" (points the
// zone gave).
#include <string>

#include "platform/core/Component.h"

namespace hf {

class GameController;
class UI;
class DeathMatchController;
class Train;
class ConquerManager;

class MatchSummary : public Component {
public:
    GameController* controller = nullptr;
    UI* ui = nullptr;
    // Set by the scene: the mode as the front end names it; empty derives it from the
    // controller's flags.
    std::string modeName;
    int modeIndex = -1;
    DeathMatchController* dmController = nullptr;
    Train* train = nullptr;
    ConquerManager* zone = nullptr;
    // Set by the scene: the equipped gun the hero carries.
    std::string gunName;
    int gunIndex = 0;

    void LateUpdate() override;
    void Report();
    // The stored balances, experience and win streak, read back from the preference store.
    static void ReportBalances();
    // Once, as a headless run ends: "events" (count), "events_hash" (16 hex digits) and
    // "match_seconds" (play from the end of the opening to the declared result, or to the end of
    // the run when none was declared; 0 outside a match), "bots_idle_pct" and "bots_silent"
    // (BotActivity). Figures that would cost a summary write every frame are reported here.
    static void ReportRunEnd();

private:
    void ReportModeFigures() const;
    void ReportLoadout() const;

    double resultTime_ = -1.0;
    bool balancesReported_ = false;
    bool paidReported_ = false;
};

}  // namespace hf
