/*
 * Shows the payload's progress and runs the match countdown. Each check of the payload calls
 * UpdatePos, which picks a slider and a target, and Update then eases that slider frame by frame.
 * When time runs out, ChooseWinner calls the payload, which calls back into FinishTimer to stop
 * the clock and show the distance.
 */
#include "game/match/TrainPanel.h"

#include <algorithm>
#include <cmath>

#include "game/match/Countdown.h"
#include "game/match/Train.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void TrainPanel::Start() {
    currentTime_ = 0.0f;
    timer_active_ = true;
    changed_color_ = false;
    remained_time_ = totalTime;
}

void TrainPanel::Update() {
    const float dt = Time::deltaTime();
    if (slider_ && slider_->value() != targetValue_) {
        // At speed 2 and a frame of 0.016 s the slider covers 3.2% of the remaining gap. The bound
        // stops it overshooting on frames longer than half a second.
        const float t = std::clamp(speed * dt, 0.0f, 1.0f);
        slider_->SetValueWithoutNotify(slider_->value() + (targetValue_ - slider_->value()) * t);
    }
    if (!timer_active_ || remained_time_ <= 0.0f) return;
    currentTime_ += dt;
    remained_time_ = totalTime - currentTime_;
    if (timer) timer->text = CountdownText(remained_time_);
    // The flag makes the colour change happen once per Start.
    if (!changed_color_ && remained_time_ < kCountdownRedBelow) {
        if (timer) timer->color = kCountdownRed;
        changed_color_ = true;
    }
    if (remained_time_ < kCountdownEnd) {
        ChooseWinner();
        // FinishTimer has usually cleared this already; with no payload set, this line is what
        // stops ChooseWinner from running again next frame.
        timer_active_ = false;
    }
}

void TrainPanel::UpdatePos(float dif_in) {
    dif_ = dif_in;
    // Zero counts as blue, so an unmoved payload gives blue the lead from the first check on.
    if (dif_in <= 0.0f) {
        slider_ = blueSlider;
        blue_team_ = true;
        targetValue_ = -dif_in;
        if (redSlider) redSlider->SetValueWithoutNotify(0.0f);
    } else {
        slider_ = redSlider;
        blue_team_ = false;
        targetValue_ = dif_in;
        if (blueSlider) blueSlider->SetValueWithoutNotify(0.0f);
    }
}

Slider* TrainPanel::activeSlider() const { return slider_.Get(); }

void TrainPanel::UpdateMax() {
    if (redSlider) redSlider->SetMaxValue(roadLength);
    if (blueSlider) blueSlider->SetMaxValue(roadLength);
}

void TrainPanel::ChooseWinner() {
    if (!train) {
        Log::Error("train is null");
        return;
    }
    if (blue_team_) {
        train->BlueTeamWins();
    } else {
        train->RedTeamWins();
    }
}

void TrainPanel::FinishTimer() {
    timer_active_ = false;
    if (!timer) return;
    timer->color = Color::white;
    // The fraction is cut off, not rounded: a dif_ of -12.7 reads "12m".
    const int reached = static_cast<int>(std::trunc(std::fabs(dif_)));
    if (static_cast<float>(reached) <= roadLength - 1.0f) timer->text = std::to_string(reached) + "m";
}

}  // namespace hf
