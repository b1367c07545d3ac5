/*
 * Holds the lookups of an animator controller and the builder that fills one through chained
 * calls. States go straight into the controller being built, and calls such as Loop, Tween or
 * Event act on the state added last. Transitions wait in a separate list under their state names,
 * with conditions, exit time and duration applied to the last one, until Build turns names into
 * indices and hands out the finished controller as const. A call with nothing to act on is logged
 * and ignored, so the chain goes on.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hf {

// Returns the index that transitions and runs store, or -1. The first match wins when a name
// occurs twice.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

using Builder = AnimatorController::Builder;

Builder::Builder() : controller_(std::make_unique<AnimatorController>()) {}
Builder::~Builder() = default;
Builder::Builder(Builder&&) noexcept = default;
Builder& Builder::operator=(Builder&&) noexcept = default;

// The pointer leads into a vector, so it is good only until the next State call; callers use it at
// once. The `call` text names the offending builder call in the log.
AnimatorState* Builder::LastState(const char* call) {
    if (controller_->states_.empty()) {
        Log::Error(std::string("Animator controller: ") + call + " before any State");
        return nullptr;
    }
    return &controller_->states_.back();
}

Builder::PendingTransition* Builder::LastTransition(const char* call) {
    if (pending_.empty()) {
        Log::Error(std::string("Animator controller: ") + call + " before any Transition");
        return nullptr;
    }
    return &pending_.back();
}

void Builder::Declare(const std::string& name, AnimatorParameterType type, bool explicitDefault,
                      AnimatorParameter value) {
    for (auto& p : controller_->parameters_) {
        if (p.name != name) continue;
        // The type a parameter was first declared with stands; a use with another type is logged
        // and leaves the entry unchanged.
        if (p.type != type) {
            Log::Error("Animator controller: parameter '" + name + "' used with two types");
        } else if (explicitDefault) {
            p = std::move(value);
            p.name = name;
        }
        return;
    }
    value.name = name;
    value.type = type;
    controller_->parameters_.push_back(std::move(value));
}

Builder& Builder::Bool(std::string name, bool value) {
    AnimatorParameter p;
    p.boolValue = value;
    Declare(name, AnimatorParameterType::Bool, true, p);
    return *this;
}

Builder& Builder::Trigger(std::string name) {
    Declare(name, AnimatorParameterType::Trigger, true, {});
    return *this;
}

Builder& Builder::Float(std::string name, float value) {
    AnimatorParameter p;
    p.floatValue = value;
    Declare(name, AnimatorParameterType::Float, true, p);
    return *this;
}

Builder& Builder::Int(std::string name, int value) {
    AnimatorParameter p;
    p.intValue = value;
    Declare(name, AnimatorParameterType::Int, true, p);
    return *this;
}

// A repeated name is logged but the state is still added, so the calls chained after it act on
// that new state and not on the earlier one. Lookups by name keep finding the first.
Builder& Builder::State(std::string name, float length) {
    if (controller_->FindState(name) >= 0) {
        Log::Error("Animator controller: state '" + name + "' declared twice");
    }
    AnimatorState s;
    s.name = std::move(name);
    // The animator divides by the length and wraps looping time with it, so it must stay above
    // zero.
    s.length = std::max(length, kMinLength);
    controller_->states_.push_back(std::move(s));
    return *this;
}

Builder& Builder::Loop(bool loop) {
    if (auto* s = LastState("Loop")) s->loop = loop;
    return *this;
}

Builder& Builder::Speed(float speed) {
    if (auto* s = LastState("Speed")) s->speed = speed;
    return *this;
}

Builder& Builder::Default(std::string name) {
    // Only the name is kept; Build looks it up, so the default state may be declared later in the
    // chain.
    defaultName_ = std::move(name);
    return *this;
}

Builder& Builder::Show(std::string path, float time) {
    // Show and Hide share one list in call order. When both name the same path and time, the
    // animator lets the later call win.
    if (auto* s = LastState("Show")) s->activeKeys.push_back({std::move(path), time, true});
    return *this;
}

Builder& Builder::Hide(std::string path, float time) {
    if (auto* s = LastState("Hide")) s->activeKeys.push_back({std::move(path), time, false});
    return *this;
}

Builder& Builder::Tween(TweenTrack track) {
    if (auto* s = LastState("Tween")) {
        // Only the times are swapped, not the values: a tween given as 0.6 to 0.2 runs from 0.2 to
        // 0.6 and still goes from `from` to `to`.
        if (track.end < track.start) std::swap(track.start, track.end);
        s->tweens.push_back(std::move(track));
    }
    return *this;
}

// Shared end of the tween shortcuts. An empty `from`, as the variants ending in To pass it, makes
// the animator start from the value the object has when the state first samples the tween.
Builder& Builder::AddTween(std::string path, TweenChannel channel, std::optional<Vector3> from, Vector3 to,
                           float start, float end, Easing e) {
    return Tween(TweenTrack{std::move(path), channel, from, to, start, end, e});
}

Builder& Builder::Move(std::string path, Vector3 from, Vector3 to, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalPosition, from, to, start, end, e);
}
Builder& Builder::MoveTo(std::string path, Vector3 to, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalPosition, std::nullopt, to, start, end, e);
}
Builder& Builder::Scale(std::string path, Vector3 from, Vector3 to, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalScale, from, to, start, end, e);
}
Builder& Builder::ScaleTo(std::string path, Vector3 to, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalScale, std::nullopt, to, start, end, e);
}
Builder& Builder::Rotate(std::string path, Vector3 fromEuler, Vector3 toEuler, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalEuler, fromEuler, toEuler, start, end, e);
}
Builder& Builder::RotateTo(std::string path, Vector3 toEuler, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::LocalEuler, std::nullopt, toEuler, start, end, e);
}
Builder& Builder::Fade(std::string path, float from, float to, float start, float end, Easing e) {
    // Alpha travels in the x component, the one the animator writes back; the other two are
    // filler.
    return AddTween(std::move(path), TweenChannel::Alpha, Vector3(from, 0, 0), Vector3(to, 0, 0), start, end, e);
}
Builder& Builder::FadeTo(std::string path, float to, float start, float end, Easing e) {
    return AddTween(std::move(path), TweenChannel::Alpha, std::nullopt, Vector3(to, 0, 0), start, end, e);
}

Builder& Builder::Pose(float time, BonePose pose) {
    if (auto* s = LastState("Pose")) {
        auto& keys = s->pose.keys;
        // Inserting after equal times keeps the keys sorted, which SamplePose's binary search
        // needs, and in call order among equals. Two keys at time 1 make a hard cut: the pose
        // heads for the first until 1 and continues from the second.
        auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const PoseKey& k) { return t < k.time; });
        keys.insert(at, PoseKey{time, std::move(pose)});
    }
    return *this;
}

Builder& Builder::PoseWeight(float weight) {
    // The weight serves as a blend factor between rest and keyed rotation, so it is held to 0 to
    // 1.
    if (auto* s = LastState("PoseWeight")) s->pose.weight = std::clamp(weight, 0.0f, 1.0f);
    return *this;
}

Builder& Builder::PoseEasing(Easing easing) {
    if (auto* s = LastState("PoseEasing")) s->pose.easing = easing;
    return *this;
}

Builder& Builder::Event(float time, std::string name) {
    if (auto* s = LastState("Event")) {
        auto& events = s->events;
        // Sorted the same way, so events reached in one step are raised in time order, and those
        // at the same time in call order.
        auto at = std::upper_bound(events.begin(), events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        events.insert(at, AnimationEvent{time, std::move(name)});
    }
    return *this;
}

Builder& Builder::Transition(std::string from, std::string to) {
    // States are kept by name until Build, so a transition may mention states that are declared
    // after it.
    pending_.push_back({std::move(from), std::move(to), false, {}});
    return *this;
}

Builder& Builder::AnyState(std::string to, bool canTransitionToSelf) {
    PendingTransition p{"", std::move(to), true, {}};
    p.transition.canTransitionToSelf = canTransitionToSelf;
    pending_.push_back(std::move(p));
    return *this;
}

Builder& Builder::AddCondition(TransitionCondition condition, AnimatorParameterType type) {
    auto* t = LastTransition("a condition");
    if (!t) return *this;
    // Adds a parameter that is only mentioned in a condition, so the animator's setters find it
    // without a separate declaration. One that exists with this type keeps its default.
    Declare(condition.parameter, type, false, {});
    t->transition.conditions.push_back(std::move(condition));
    return *this;
}

Builder& Builder::OnBool(std::string parameter, bool value) {
    TransitionCondition c{ConditionMode::BoolEquals, std::move(parameter)};
    c.boolValue = value;
    return AddCondition(std::move(c), AnimatorParameterType::Bool);
}
Builder& Builder::OnTrigger(std::string parameter) {
    return AddCondition({ConditionMode::TriggerSet, std::move(parameter)}, AnimatorParameterType::Trigger);
}
Builder& Builder::OnFloatGreater(std::string parameter, float threshold) {
    TransitionCondition c{ConditionMode::FloatGreater, std::move(parameter)};
    c.threshold = threshold;
    return AddCondition(std::move(c), AnimatorParameterType::Float);
}
Builder& Builder::OnFloatLess(std::string parameter, float threshold) {
    TransitionCondition c{ConditionMode::FloatLess, std::move(parameter)};
    c.threshold = threshold;
    return AddCondition(std::move(c), AnimatorParameterType::Float);
}
Builder& Builder::OnInt(std::string parameter, int value) {
    TransitionCondition c{ConditionMode::IntEquals, std::move(parameter)};
    c.intValue = value;
    return AddCondition(std::move(c), AnimatorParameterType::Int);
}
Builder& Builder::OnIntNot(std::string parameter, int value) {
    TransitionCondition c{ConditionMode::IntNotEquals, std::move(parameter)};
    c.intValue = value;
    return AddCondition(std::move(c), AnimatorParameterType::Int);
}

Builder& Builder::ExitTime(float normalizedTime) {
    // Counted in lengths of the state and not capped at 1: for a looping state 2.5 means halfway
    // through the third loop.
    if (auto* t = LastTransition("ExitTime")) t->transition.exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

Builder& Builder::Duration(float seconds) {
    // Zero means a cut; the animator then writes the old state's last values and does not blend.
    if (auto* t = LastTransition("Duration")) t->transition.duration = std::max(seconds, 0.0f);
    return *this;
}

std::shared_ptr<const AnimatorController> Builder::Build() {
    auto& c = *controller_;
    // The two lists are joined with the any-state ones in front. The animator takes the first
    // transition that is ready, so these win over a state's own; within each list the call order
    // decides.
    std::vector<StateTransition> any;
    std::vector<StateTransition> own;
    for (auto& p : pending_) {
        StateTransition t = std::move(p.transition);
        t.to = c.FindState(p.to);
        t.from = p.anyState ? -1 : c.FindState(p.from);
        // An unknown source also yields -1, the mark for any state, so the flag is needed to tell
        // them apart. Without this test a misspelled source would apply to every state.
        if (t.to < 0 || (!p.anyState && t.from < 0)) {
            Log::Error("Animator controller: transition " + (p.anyState ? std::string("(any state)") : p.from) +
                       " -> " + p.to + " names an unknown state");
            continue;
        }
        // A transition with neither condition nor exit time would be ready at once; it waits for
        // the state to play through instead.
        if (t.conditions.empty() && !t.exitTime) t.exitTime = 1.0f;
        (p.anyState ? any : own).push_back(std::move(t));
    }
    c.transitions_ = std::move(any);
    c.transitions_.insert(c.transitions_.end(), own.begin(), own.end());
    // The first state is the default unless a known one was named; an unknown name is logged and
    // keeps the first. Without states the index is -1, and the animator's Advance does nothing.
    c.defaultState_ = c.states_.empty() ? -1 : 0;
    if (!defaultName_.empty()) {
        const int d = c.FindState(defaultName_);
        if (d < 0) Log::Error("Animator controller: default state '" + defaultName_ + "' is unknown");
        else c.defaultState_ = d;
    }
    pending_.clear();
    std::shared_ptr<const AnimatorController> out = std::move(controller_);
    // Gives the builder an empty controller to go on with, so later calls neither reach the one
    // handed out nor find a null pointer.
    controller_ = std::make_unique<AnimatorController>();
    return out;
}

}  // namespace hf
