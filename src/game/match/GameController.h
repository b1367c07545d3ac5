#pragma once
// The match controller of a map scene: the mode of the match, the team scores shared by every
// participant, the end-of-match checks and the three operations that declare a result.
//
// The scores are process-wide statics (they outlive a scene); each match start resets the ones
// it uses. Main thread only.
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
    // Team deathmatch: the target score; demolition: bots still to eliminate, from 10.
    static inline int objectiveScore = 0;
    static inline int playerScore = 0;
    // A score changed: the controller checks for the end of the match in its next frame.
    static inline bool updateScores = false;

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

    void ActivatePanel();
    void SetTdm();
    void SetDemolition();
    void SetTrain();
    void SetDeathmatch();
    void UpdateEnemyManager();
    void UpdateTdm();
    void UpdateDemolition();
    void WinGame();
    void LoseGame();
    void LoseGameNoFreeze();
};

}  // namespace hf
