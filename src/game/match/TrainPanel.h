#pragma once
// The HUD of the train mode: a red slider (how far the payload is behind its start) and a
// blue one (how far ahead), the one in use easing toward the latest progress, and the
// countdown. When the countdown ends the side leading at the last check wins (red before the
// first check); when the match ends the label shows the distance reached, in whole metres,
// unless that is within a metre of the road's length. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class GameController;
class Train;
class Slider;
class Text;

class TrainPanel : public Component {
public:
    GameController* gameController = nullptr;
    Train* train = nullptr;  // set by the payload at its start
    Ref<Slider> redSlider;
    Ref<Slider> blueSlider;
    Ref<Text> timer;
    float roadLength = 50.0f;
    float speed = 2.0f;        // easing rate of the slider in use
    float totalTime = 240.0f;  // seconds

    void UpdatePos(float dif_);
    void UpdateMax();
    void ChooseWinner();
    void FinishTimer();

    void Start() override;
    void Update() override;

    float remainedTime() const { return remained_time_; }
    bool timerActive() const { return timer_active_; }
    bool blueLeads() const { return blue_team_; }
    float targetValue() const { return targetValue_; }
    Slider* activeSlider() const;

private:
    Ref<Slider> slider_;
    float targetValue_ = 0.0f;
    float remained_time_ = 0.0f;
    float currentTime_ = 0.0f;
    float dif_ = 0.0f;
    bool timer_active_ = false;
    bool changed_color_ = false;
    bool blue_team_ = false;
};

}  // namespace hf
