#pragma once
// The match HUD: clock, kill/death counter, team scores, killed-by banner, kill feed and
// streaks while the match runs, and the end of the match (result banner, results screen).
// The HUD decides nothing about the match; the controller, the player and the bots call in.
//
// So far it draws the score labels and the kill/death counter, stops the clock, and on a
// result raises the result flags and stops the clock; the clock itself, the banners, the kill
// feed and the results screen come with the HUD's own flow.
// WinGame and LoseGame freeze the bots; LoseGameNoFreeze freezes nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Player;
class EnemyManager;
class Text;

class UI : public Component {
public:
    // Shared match state: the result flags (exactly one set once a result is declared) and the
    // killed-by banner request the player's death leaves for the HUD's next frame.
    static inline bool win = false;
    static inline bool lose = false;
    static inline std::string killedBy;
    static inline bool drawRevive = false;

    Player* player = nullptr;
    EnemyManager* enemyManager = nullptr;
    int player_kills = 0;
    int player_deaths = 0;
    Ref<Text> kd_text;
    Ref<Text> demolition_text;
    Ref<Text> tdmRed;
    Ref<Text> tdmBlue;
    Ref<Text> objectiveText;
    Ref<GameObject> tdmPanel;
    Ref<Text> timer_text;

    // "kills/deaths", e.g. 3/1.
    void UpdateKD();

    // Shows the team deathmatch panel with the target score and both team scores.
    void ActivateTdm();
    // Both team scores in decimal.
    void UpdateTdmScores();
    void UpdateDemolitionScores(int score);
    // Stops the match clock and blanks its label (a single space).
    void ClearTimer();
    void WinGame();
    void LoseGame();
    // As LoseGame, but nothing is frozen (the player's death already ended play).
    void LoseGameNoFreeze();
    // Stops every bot where it stands.
    void FreezeBots();

    // True while the count-up match clock runs; ClearTimer stops it for the match.
    bool timerActive() const { return timer_active_; }

    // Clears the result flags of the previous match and starts the clock.
    void Start() override;

private:
    bool timer_active_ = true;
};

}  // namespace hf
