#pragma once
// The match HUD: clock, kill/death counter, team scores, killed-by banner, kill feed and
// streaks while the match runs, and the end of the match (result banner, results screen).
// The HUD decides nothing about the match; the controller, the player and the bots call in.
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

    // "kills/deaths", e.g. 3/1.
    void UpdateKD();

    void ActivateTdm();
    void UpdateTdmScores();
    void UpdateDemolitionScores(int score);
    void ClearTimer();
    void WinGame();
    void LoseGame();
    void LoseGameNoFreeze();
};

}  // namespace hf
