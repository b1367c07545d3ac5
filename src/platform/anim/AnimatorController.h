#pragma once
// A state machine that animators run: parameters, named states with their tracks
// (AnimationTracks.h) and the transitions between states. Content or scene code builds one
// with the Builder and shares it (read-only) among any number of animators:
//
//     auto hud = AnimatorController::Builder()
//         .State("idle", 1.0f).Loop()
//         .State("revive", 0.4f).Show("RevivePanel").Fade("RevivePanel", 0.0f, 1.0f, 0.0f, 0.4f)
//         .Transition("idle", "revive").OnBool("revive", true).Duration(0.1f)
//         .Transition("revive", "idle").OnBool("revive", false)
//         .Build();
//
// Transition rules, checked once per frame after the running states advance (at most one
// transition is taken a frame): transitions from any state first, then those of the current
// state, each in the order declared. A transition is taken when all its conditions hold and,
// if it has an exit time, the current state's normalized time has reached it; a transition
// without conditions gets an exit time of 1 (it leaves when the state has played once). The
// triggers a taken transition tests are consumed. Transitions of the current state wait while
// a cross-fade runs; transitions from any state do not wait, and by default do not re-enter
// the state already playing.
//
// Parameters named in conditions are declared with false / 0 defaults; Bool, Trigger, Float
// and Int declare them explicitly (with a default). The first state declared is the default
// one unless Default names another.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationTracks.h"

namespace hf {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;  // bools and triggers
    float floatValue = 0.0f;
    int intValue = 0;
};

enum class ConditionMode { BoolEquals, TriggerSet, FloatGreater, FloatLess, IntEquals, IntNotEquals };

struct TransitionCondition {
    ConditionMode mode = ConditionMode::BoolEquals;
    std::string parameter;
    bool boolValue = true;
    float threshold = 0.0f;
    int intValue = 0;
};

struct StateTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the source state
    float duration = 0.0f;          // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds, at least kMinLength
    bool loop = false;
    float speed = 1.0f;
    std::vector<TweenTrack> tweens;
    std::vector<ActiveKey> activeKeys;
    PoseTrack pose;
    std::vector<AnimationEvent> events;  // sorted by time
};

class AnimatorController {
public:
    static constexpr float kMinLength = 1e-3f;
    class Builder;

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<StateTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Index of the state, or -1.
    int FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<StateTransition> transitions_;  // any-state ones first, then in declared order
    int defaultState_ = -1;
};

// Fluent construction. Track calls (Show, Tween...) apply to the last State; condition calls
// (OnBool, ExitTime...) to the last Transition. A call without its context, a transition
// naming an unknown state, or a second state of the same name is reported as an error line
// when it happens or at Build and left out; nothing throws.
class AnimatorController::Builder {
public:
    Builder();
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;

    // Parameters with their defaults.
    Builder& Bool(std::string name, bool value = false);
    Builder& Trigger(std::string name);
    Builder& Float(std::string name, float value = 0.0f);
    Builder& Int(std::string name, int value = 0);

    // States and their settings.
    Builder& State(std::string name, float length);
    Builder& Loop(bool loop = true);
    Builder& Speed(float speed);
    Builder& Default(std::string name);

    // Tracks of the last state. Times are seconds of the state.
    Builder& Show(std::string path, float time = 0.0f);
    Builder& Hide(std::string path, float time = 0.0f);
    Builder& Tween(TweenTrack track);
    Builder& Move(std::string path, Vector3 from, Vector3 to, float start, float end, Easing e = Easing::Linear);
    Builder& MoveTo(std::string path, Vector3 to, float start, float end, Easing e = Easing::Linear);
    Builder& Scale(std::string path, Vector3 from, Vector3 to, float start, float end, Easing e = Easing::Linear);
    Builder& ScaleTo(std::string path, Vector3 to, float start, float end, Easing e = Easing::Linear);
    Builder& Rotate(std::string path, Vector3 fromEuler, Vector3 toEuler, float start, float end,
                    Easing e = Easing::Linear);
    Builder& RotateTo(std::string path, Vector3 toEuler, float start, float end, Easing e = Easing::Linear);
    Builder& Fade(std::string path, float from, float to, float start, float end, Easing e = Easing::Linear);
    Builder& FadeTo(std::string path, float to, float start, float end, Easing e = Easing::Linear);
    // Adds a key pose to the last state's pose track.
    Builder& Pose(float time, BonePose pose);
    Builder& PoseWeight(float weight);
    Builder& PoseEasing(Easing easing);
    Builder& Event(float time, std::string name);

    // Transitions and their settings.
    Builder& Transition(std::string from, std::string to);
    Builder& AnyState(std::string to, bool canTransitionToSelf = false);
    Builder& OnBool(std::string parameter, bool value);
    Builder& OnTrigger(std::string parameter);
    Builder& OnFloatGreater(std::string parameter, float threshold);
    Builder& OnFloatLess(std::string parameter, float threshold);
    Builder& OnInt(std::string parameter, int value);
    Builder& OnIntNot(std::string parameter, int value);
    Builder& ExitTime(float normalizedTime);
    Builder& Duration(float seconds);

    std::shared_ptr<const AnimatorController> Build();

private:
    struct PendingTransition {
        std::string from;  // empty: any state
        std::string to;
        bool anyState = false;
        StateTransition transition;
    };

    AnimatorState* LastState(const char* call);
    PendingTransition* LastTransition(const char* call);
    void Declare(const std::string& name, AnimatorParameterType type, bool explicitDefault, AnimatorParameter value);
    Builder& AddTween(std::string path, TweenChannel channel, std::optional<Vector3> from, Vector3 to, float start,
                      float end, Easing e);
    Builder& AddCondition(TransitionCondition condition, AnimatorParameterType type);

    std::unique_ptr<AnimatorController> controller_;
    std::vector<PendingTransition> pending_;
    std::string defaultName_;
};

}  // namespace hf
