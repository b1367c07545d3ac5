#pragma once
// The opening of a match: before its first frame it waits `startSequenceTime` seconds (the
// opening camera move), then StartGame() hides the final canvas, stops the opening camera
// animation for good, raises the HUD animation's "start" and wakes every spawned bot. Play
// starts there for the event log ("play_start", and match_seconds counts from it).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class EnemyManager;
class CanvasGroup;
class Animator;

class GameFlowManager : public Component {
public:
    EnemyManager* enemyManager = nullptr;
    float startSequenceTime = 3.0f;  // seconds
    Ref<Animator> camAnimator;       // the opening camera move; removed when play begins
    Ref<Animator> hud;               // the HUD's animation; its bool "start" is raised
    Ref<GameObject> weaponCam;       // not touched
    Ref<CanvasGroup> finalCanvas;

    // Ends the opening: final canvas transparent, then the bots start.
    void StartGame();

    // True once StartGame has run.
    bool started() const { return started_; }

    void Start() override;

private:
    Routine OpeningSequence();

    RoutineHandle opening_;
    bool started_ = false;
};

}  // namespace hf
