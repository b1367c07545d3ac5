#pragma once
// The match controller of a map scene: the mode of the match, the team scores shared by every
// participant, the end-of-match checks and the three operations that declare a result.
//
// The scores are process-wide statics (they outlive a scene); each match start resets the ones
// it uses. Main thread only.
//
// Score check: any writer of a score raises `updateScores`; the controller's next Update runs
// the check of the mode (UpdateTdm / UpdateDemolition) while `active`, then clears the flag.
// Only the first declared result counts: every end operation clears `active`, and one called
// while it is clear does nothing. From the result on play is frozen (UI::resultDeclared), so
// the scores stay as the result told them.
//
// Event log: every score check whose scores differ from the last ones logged writes "score"
// (blue, red; demolition adds the bots still to eliminate), before the check may end the match;
// the first declared result writes "result" with the final scores, the player's kills and
// deaths and the seconds of play. Demolition writes "eliminations_left" (left, eliminated) each
// time its check finds the counter moved, up to the win.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class UI;
class DeathMatchController;

class GameController : public Component {
public:
    // Shared match state.
    static inline int blueScore = 0;
    static inline int redScore = 0;
    // Team deathmatch: the target score; demolition: one more than the bots still to
    // eliminate, from 10 (from the bot count + 1 when fewer than nine bots play).
    static inline int objectiveScore = 0;
    static inline int playerScore = 0;
    // A score changed: the controller checks for the end of the match in its next frame.
    static inline bool updateScores = false;

    // Demolition starts its countdown here; the match is won at 1 (nine eliminations). A match
    // with fewer bots starts at their count + 1, so every bot eliminated wins it.
    static constexpr int kDemolitionStart = 10;

    // True while the match runs; cleared by the three end operations.
    bool active = false;
    bool Tdm = false;
    bool train = false;
    bool demolition = false;
    bool deathmatch = false;
    Ref<GameObject> tdmPanel;
    Ref<GameObject> trainPanel;
    Ref<GameObject> demolitionPanel;
    Ref<GameObject> dmPanel;
    DeathMatchController* dmController = nullptr;
    int winScore = 20;
    UI* ui = nullptr;

    // Match set-up, once, from the map variation: panels, the mode's set-up, then the bots.
    void ActivatePanel();
    void SetTdm();
    void SetDemolition();
    void SetTrain();
    void SetDeathmatch();
    // Hands the mode to the spawner behind `ui->enemyManager` and spawns the bots (idle).
    void UpdateEnemyManager();
    // Team deathmatch: redraws both scores; the loss is checked before the win.
    void UpdateTdm();
    // Demolition: redraws the counter; won once it is 1 or below.
    void UpdateDemolition();
    // Where this demolition's countdown started: kDemolitionStart, or the bot count + 1 when
    // fewer than nine bots play (one warning says so at set-up).
    int demolitionStart() const { return demolitionStart_; }
    void WinGame();
    void LoseGame();
    void LoseGameNoFreeze();
    // The zombie variation has flags only: these sort the player, blue and red scores into
    // a private list that nothing reads yet.
    void UpdateZombie();
    void RearrangeScoreboard();
    const std::vector<int>& zombieScores() const { return zombieScores_; }

    // Zeroes the blue, red and player scores before the first frame.
    void Start() override;
    // The score check.
    void Update() override;

private:
    // False, with a warning, once a result was declared.
    bool Declarable() const;
    void FitDemolitionToBots();
    void LogScore();
    void LogResult(const char* result);

    std::vector<int> zombieScores_;
    int loggedBlue_ = 0;
    int loggedRed_ = 0;
    int loggedObjective_ = 0;
    int demolitionStart_ = kDemolitionStart;
    int shownObjective_ = 0;  // demolition counter of the last "eliminations_left"
};

}  // namespace hf
