#pragma once
// The guided first match ("tutorial1"): a list of written objectives the player works through,
// walking to marked points (TutorialPoint) and shooting down three waves of standing bots
// (TutorialBots). It shows the current objective in the objective box with its counter
// ("Objectives 2/5"), switches the player's automatic fire on with the second objective,
// counts the tutorial bot eliminations, releases the next wave, and after the last wave shows
// the completion screen, freezes the player and loads "Menu" 3 s later.
//
// Objectives advance three ways: a point reached in turn, Next(key) from a button, and the
// waves (the first wave's end moves objective 1 on to 2, the second's 3 on to 4, only when the
// objective is exactly that one). `botsEliminated` starts one above its scene value, so with
// 0 in the scene the waves turn at 3, 6 and 9 eliminations whatever the objective is.
//
// Scene contract: `tasks` and `panels` hold one entry per objective the points, buttons and
// waves can reach (at least 5). An objective beyond them is a scene error: logged, and the
// screen keeps showing the last good one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class TutorialBots;
class Player;
class AutoShoot;
class Text;
class UI;

class Tutorial : public Component {
public:
    static constexpr int kTargetFrameRate = 120;
    static constexpr float kCompleteDelay = 3.0f;  // seconds of the completion screen
    static constexpr const char* kCompleteScene = "Menu";
    static constexpr const char* kPassScene = "menu";
    // The objective box pops in from this scale at each change.
    static constexpr float kPopScale = 0.6f;
    // Elimination totals (with the start's one) that end each wave.
    static constexpr int kFirstWaveEnd = 4;
    static constexpr int kSecondWaveEnd = 7;
    static constexpr int kLastWaveEnd = 10;

    TutorialBots* bots = nullptr;
    Player* player = nullptr;
    Ref<GameObject> completeUI;
    AutoShoot* autoShoot = nullptr;
    Ref<Text> task_text;
    Ref<Text> objetives_text;
    Ref<GameObject> taskObject;
    std::vector<std::string> tasks;
    std::vector<Ref<GameObject>> panels;  // one hint panel per objective
    std::string task;
    int index = 0;
    float textSpeed = 6.0f;  // pop-in rate of the box and the panel, per second
    Ref<GameObject> activatedObject;
    UI* ui = nullptr;  // receives the tutorial kills
    int botStage = 0;
    int botsEliminated = 0;

    void Start() override;
    void Update() override;

    // Shows objective `index`: its text, its hint panel (the previous one goes away) and the
    // counter; the second objective switches automatic fire on.
    void UpdateTask();
    void UpdateText(const std::string& data);
    // Bound in the scene: advances when key is the current objective.
    void Next(int key);
    // A tutorial bot died: counts it and releases the next wave.
    void BotEliminated();
    // Runs once: freezes the player, shows the completion screen, loads "Menu" 3 s later.
    void CompleteTutorial();
    // Bound in the scene (skip): the menu at once.
    void PassTutorial();

    bool completed() const { return completed_; }
    // Tutorial bots eliminated so far.
    int eliminations() const { return eliminations_; }

private:
    Routine CompleteTimer();
    void Report() const;

    bool completed_ = false;
    int eliminations_ = 0;
};

}  // namespace hf
