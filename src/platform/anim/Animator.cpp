/*
 * Plays a controller's states by turning their tracks into samples of target, channel and value.
 * Advance drives it: AdvanceRun moves the clocks and collects event names, CheckTransitions may
 * replace the current run, SampleRun fills the buffers, Apply blends and writes them, and Fire
 * calls the callbacks last. The current and previous runs are the shared state, and the previous
 * one holds a state only while a cross-fade lasts. Play, CrossFade and the parameter setters move
 * no objects; they change what the next Advance starts from.
 */
#include "platform/anim/Animator.h"

#include "platform/core/LiveComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace hf {

namespace {

// A looping state raises its events at most this many loops a frame, so a huge frame time or
// a tiny state cannot stall the frame.
constexpr int kMaxLoopsPerFrame = 8;

// Samples carry a rotation as x, y, z, w so that it fits the same Vector4 as the other channels.
// The Quaternion constructor takes w first, so the two helpers must stay exact inverses.
Vector4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToQuat(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

// Whether an event at `t` lies in the window the run just advanced over: (a, b], or [a, b]
// when the run was just entered.
bool InWindow(float t, float a, float b, bool fresh) { return (t > a || (fresh && t >= a)) && t <= b; }

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The parameters are copied because the controller is const and can be shared, while their
    // values belong to this animator. Clearing both runs to state -1 ends any fade and makes the
    // next Advance enter the default state.
    controller_ = std::move(controller);
    params_ = controller_ ? controller_->parameters() : std::vector<AnimatorParameter>{};
    current_ = {};
    previous_ = {};
    // Rest rotations belong to the figure, not the controller: a swap keeps them.
}

std::string Animator::Who() const { return "Animator on '" + gameObject().name() + "'"; }

void Animator::ReportOnce(const std::string& key, const std::string& line, bool error) {
    // Nothing empties the set, so a key stays reported even after a controller swap. Callers
    // prefix names with their kind ("param:", "state:"), which keeps a parameter and a state of
    // the same name apart.
    if (!reported_.insert(key).second) return;
    if (error) Log::Error(line);
    else Log::Warning(line);
}

// ---- parameters ----

const AnimatorParameter* Animator::FindParam(std::string_view name) const {
    // The first match wins if a name occurs twice. The pointer leads into params_, so it must not
    // be kept across SetController, which replaces that vector.
    for (const auto& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
    if (!controller_) {
        ReportOnce("controller", Who() + " has no controller");
        return nullptr;
    }
    // The cast only takes off the const that FindParam adds; params_ itself is not const in this
    // method.
    auto* p = const_cast<AnimatorParameter*>(FindParam(name));
    const std::string n(name);
    if (!p) {
        ReportOnce("param:" + n, Who() + ": no parameter named '" + n + "'");
        return nullptr;
    }
    // Bool and Trigger share boolValue, so without this test SetBool could set a trigger.
    if (p->type != type) {
        ReportOnce("type:" + n, Who() + ": parameter '" + n + "' is not a " + what);
        return nullptr;
    }
    return p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Param(name, AnimatorParameterType::Bool, "bool")) p->boolValue = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Param(name, AnimatorParameterType::Trigger, "trigger")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Param(name, AnimatorParameterType::Trigger, "trigger")) p->boolValue = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Param(name, AnimatorParameterType::Float, "float")) p->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Param(name, AnimatorParameterType::Int, "int")) p->intValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    // Unlike the setters, the getters neither test the type nor report: GetBool on a trigger tells
    // whether it is still set.
    const auto* p = FindParam(name);
    return p && p->boolValue;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = FindParam(name);
    return p ? p->floatValue : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindParam(name);
    return p ? p->intValue : 0;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

// ---- states ----

const AnimatorState* Animator::StateOf(const StateRun& run) const {
    // Null stands for "nothing playing" (state -1) as well as a missing controller. AdvanceRun and
    // SampleRun dereference the result unchecked, so they need a run that holds a valid index.
    if (!controller_ || run.state < 0 || run.state >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<size_t>(run.state)];
}

const std::string& Animator::currentStateName() const {
    // The method returns a reference, so the empty name must outlive the call. A real name lives
    // in the controller and is valid only as long as that is.
    static const std::string none;
    const AnimatorState* s = StateOf(current_);
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = StateOf(current_);
    return s ? current_.time / s->length : 0.0f;
}

void Animator::Enter(int state, float time, bool fresh) {
    // Starting from a new StateRun drops the captured start values, so a restarted state captures
    // them again from where the objects are then.
    current_ = StateRun{};
    current_.state = state;
    current_.time = time;
    current_.fresh = fresh;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        ReportOnce("controller", Who() + " has no controller", true);
        return;
    }
    const int index = controller_->FindState(stateName);
    if (index < 0) {
        const std::string n(stateName);
        ReportOnce("state:" + n, Who() + ": no state named '" + n + "'", true);
        return;
    }
    previous_ = {};
    // There is no upper limit: 0.5 of a 2 s state starts at 1 s, and 1.5 starts at 3 s, which a
    // looping state samples at 1 s and any other at its end. Events before the start time are
    // skipped, but one exactly at it fires because the run is fresh.
    Enter(index, std::max(normalizedTime, 0.0f) * controller_->states()[static_cast<size_t>(index)].length, true);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    // With no state playing there is nothing to blend from, so this becomes a plain jump.
    if (current_.state < 0 || duration <= 0.0f) {
        Play(stateName);
        return;
    }
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Play(stateName);  // reports it
        return;
    }
    // Only the target and duration matter here, since StartTransition tests no conditions. Fading
    // to the state already playing works too: its old run fades out while a second run of it
    // starts at 0.
    StateTransition t;
    t.to = index;
    t.duration = duration;
    StartTransition(t);
}

void Animator::StartTransition(const StateTransition& t) {
    if (t.duration > 0.0f) {
        // The whole run moves over, captured start values included, so its tweens carry on
        // unchanged while they fade. At most two runs exist: a fade that interrupts another drops
        // the older outgoing state.
        previous_ = std::move(current_);
        fadeDuration_ = t.duration;
        fadeElapsed_ = 0.0f;
    } else {
        previous_ = {};
    }
    Enter(t.to, 0.0f, true);
}

bool Animator::ConditionsHold(const StateTransition& t) const {
    // All conditions must hold, and a transition without conditions passes. A parameter the
    // controller does not have blocks its transition without a report.
    for (const auto& c : t.conditions) {
        const AnimatorParameter* p = FindParam(c.parameter);
        if (!p) return false;
        switch (c.mode) {
            case ConditionMode::BoolEquals:
                if (p->boolValue != c.boolValue) return false;
                break;
            case ConditionMode::TriggerSet:
                if (!p->boolValue) return false;
                break;
            case ConditionMode::FloatGreater:
                // Written as a negated comparison so that a NaN value fails the condition; the
                // same goes for FloatLess.
                if (!(p->floatValue > c.threshold)) return false;
                break;
            case ConditionMode::FloatLess:
                if (!(p->floatValue < c.threshold)) return false;
                break;
            case ConditionMode::IntEquals:
                if (p->intValue != c.intValue) return false;
                break;
            case ConditionMode::IntNotEquals:
                if (p->intValue == c.intValue) return false;
                break;
        }
    }
    return true;
}

void Animator::CheckTransitions() {
    // List order is priority: the first transition that passes is taken and the rest wait for a
    // later frame.
    for (const StateTransition& t : controller_->transitions()) {
        // A transition with a source state waits until a running fade is over. One with a negative
        // `from` applies in any state and may interrupt a fade.
        if (t.from >= 0) {
            if (t.from != current_.state || isInTransition()) continue;
        } else if (!t.canTransitionToSelf && t.to == current_.state) {
            continue;
        }
        // The time is not wrapped for loops, so an exit time of 2.5 waits for two and a half
        // passes, and once reached it stays reached until the state is left.
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only here, after every test has passed, so a transition that is
        // held back leaves them set for a later frame.
        for (const auto& c : t.conditions) {
            if (c.mode == ConditionMode::TriggerSet) {
                if (auto* p = const_cast<AnimatorParameter*>(FindParam(c.parameter))) p->boolValue = false;
            }
        }
        if (t.duration <= 0.0f) {
            // The state is left this frame and never sampled again: write where it got to (its
            // end values when it has played out), so a finished effect does not stop one frame
            // short of its end.
            std::vector<Sample> last;
            // This must be written before the new run is sampled: a tween without `from` reads its
            // start value from the object then, and so continues from these end values.
            SampleRun(current_, last);
            Apply({}, last, 1.0f);
        }
        StartTransition(t);
        return;
    }
}

// ---- advancing ----

void Animator::AdvanceRun(StateRun& run, float dt, std::vector<std::string>& events) {
    // The clock moves on even if no event can fire. It is never wrapped or clamped here; SampleRun
    // does that, and normalizedTime relies on the running total.
    const AnimatorState& s = *StateOf(run);
    const float a = run.time;
    const float b = a + dt * s.speed;
    const bool fresh = run.fresh;
    run.time = b;
    run.fresh = false;
    // Negative speed runs the clock backwards and raises no events.
    if (s.events.empty() || b < a) return;
    if (!s.loop) {
        for (const auto& e : s.events) {
            // Time keeps growing after a state has played out, so without the length test an event
            // placed beyond the end would still fire.
            if (e.time <= s.length && InWindow(e.time, a, b, fresh)) events.push_back(e.name);
        }
        return;
    }
    // Each pass shifts the event times by one length. With length 1, a step from 0.9 to 2.2 covers
    // passes 0 to 2, so an event at 0.1 is tested at 0.1, 1.1 and 2.1, and the last two fire.
    // Passes beyond the cap are lost, not delayed, because run.time is already at b.
    const long long first = static_cast<long long>(std::floor(a / s.length));
    const long long last = std::min(static_cast<long long>(std::floor(b / s.length)), first + kMaxLoopsPerFrame);
    for (long long loop = first; loop <= last; ++loop) {
        for (const auto& e : s.events) {
            if (InWindow(static_cast<float>(loop) * s.length + e.time, a, b, fresh)) events.push_back(e.name);
        }
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->states().empty() || controller_->defaultState() < 0) return;
    // A callback may swap the controller; keep this one alive until the frame is done.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // True before the first state and after SetController. The rest pose has to be read before
    // this animator writes its first rotation.
    if (current_.state < 0) {
        CaptureRestPose();
        Enter(controller_->defaultState(), 0.0f, true);
    }

    // The animator's speed scales the fade as well: at speed 2 a 0.5 s fade takes 0.25 s of frame
    // time. A state's own speed affects only that state's clock.
    const float scaled = dt * speed;
    std::vector<std::string> events;
    AdvanceRun(current_, scaled, events);
    if (previous_.state >= 0) {
        // The outgoing state keeps playing and raising events while it fades, including in the
        // frame the fade ends.
        AdvanceRun(previous_, scaled, events);
        fadeElapsed_ += scaled;
        // Ending the fade before CheckTransitions lets a transition with a source state be taken
        // in this same frame.
        if (fadeElapsed_ >= fadeDuration_) previous_ = {};
    }
    CheckTransitions();

    // Sampling runs no game code, so the buffers can be reused frame after frame.
    incoming_.clear();
    outgoing_.clear();
    SampleRun(current_, incoming_);
    float weight = 1.0f;
    if (previous_.state >= 0) {
        SampleRun(previous_, outgoing_);
        // The duration is above zero here, because StartTransition fills previous_ only for such a
        // fade. At 0.1 s of 0.4 s the weight is 0.25; in the frame a fade begins it is 0, so
        // channels both states animate still show the outgoing value.
        weight = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    }
    Apply(outgoing_, incoming_, weight);
    // Callbacks come last, so they find the objects already placed, and a Play or SetController
    // inside one cannot disturb the sampling above.
    Fire(events);
}

// ---- sampling ----

void Animator::SampleRun(StateRun& run, std::vector<Sample>& out) {
    const AnimatorState& s = *StateOf(run);
    float t = 0.0f;
    if (s.loop) {
        // A 2 s loop at 5 s samples 1 s. fmod keeps the sign, so -0.5 s needs one length added to
        // become 1.5 s.
        t = std::fmod(run.time, s.length);
        if (t < 0.0f) t += s.length;
    } else {
        t = Mathf::Clamp(run.time, 0.0f, s.length);
    }
    // Poses first, so a tween of the same bone wins.
    SamplePose(s.pose, t, out);
    for (size_t i = 0; i < s.tweens.size(); ++i) SampleTween(run, i, s.tweens[i], t, out);

    // The last key at or before t of every path.
    std::vector<const ActiveKey*> latest;
    for (const auto& key : s.activeKeys) {
        // The keys need not be sorted. With keys at 0 s (show) and 1 s (hide), 1.5 s gives hide;
        // at equal times the later entry in the list wins.
        if (key.time > t) continue;
        auto same = std::find_if(latest.begin(), latest.end(), [&](const ActiveKey* k) { return k->path == key.path; });
        if (same == latest.end()) latest.push_back(&key);
        else if ((*same)->time <= key.time) *same = &key;
    }
    for (const ActiveKey* key : latest) {
        if (GameObject* go = Resolve(key->path)) out.push_back({go, Channel::Active, Vector4(key->active ? 1.0f : 0.0f)});
    }
}

void Animator::SampleTween(StateRun& run, size_t index, const TweenTrack& tween, float t, std::vector<Sample>& out) {
    GameObject* go = Resolve(tween.path);
    if (!go) return;
    Channel channel = Channel::Position;
    switch (tween.channel) {
        case TweenChannel::LocalPosition: channel = Channel::Position; break;
        case TweenChannel::LocalScale: channel = Channel::Scale; break;
        case TweenChannel::LocalEuler: channel = Channel::Rotation; break;
        case TweenChannel::Alpha: channel = Channel::Alpha; break;
    }
    Vector3 from{0.0f};
    if (tween.from) {
        from = *tween.from;
    } else {
        // The value is captured at the first sample of this run and kept under the tween's index.
        // Reading it again each frame would start from the tween's own output.
        auto it = run.captured.find(index);
        if (it == run.captured.end()) {
            Vector3 now = Vector3(Read(*go, channel));
            if (tween.channel == TweenChannel::LocalEuler) {
                // Start from the angles nearest the target, so the turn takes the short way.
                const Vector3 e = go->transform().localEulerAngles();
                // With the object at 350 and the target at 10, the difference is 20, so the start
                // becomes -10 and the turn covers 20 degrees instead of 340. This replaces all
                // three components, since Read returned quaternion parts for this channel.
                for (int k = 0; k < 3; ++k) now[k] = tween.to[k] - Mathf::DeltaAngle(e[k], tween.to[k]);
            }
            it = run.captured.emplace(index, now).first;
        }
        from = it->second;
    }
    const float span = tween.end - tween.start;
    // From 0.5 s to 1.5 s, a time of 1 s gives 0.5. A tween without a positive span is a step:
    // `from` before its start, `to` from the start on.
    const float u = span > 0.0f ? (t - tween.start) / span : (t >= tween.start ? 1.0f : 0.0f);
    const Vector3 v = Vec3::Lerp(from, tween.to, EvaluateEasing(tween.easing, u));
    if (channel == Channel::Rotation) out.push_back({go, channel, FromQuat(Quat::Euler(v))});
    else out.push_back({go, channel, Vector4(v, 0.0f)});
}

void Animator::SamplePose(const PoseTrack& pose, float t, std::vector<Sample>& out) {
    if (pose.empty()) {
        WriteRestPose({}, out);
        return;
    }
    const auto& keys = pose.keys;
    // Finds the first key later than t, which needs the keys sorted. Before the first key or after
    // the last, k0 and k1 are the same key, so the span is 0 and that pose is held.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const PoseKey& k) { return x < k.time; });
    const PoseKey& k1 = next == keys.end() ? keys.back() : *next;
    const PoseKey& k0 = next == keys.begin() ? keys.front() : *(next - 1);
    const float span = k1.time - k0.time;
    const float u = span > 0.0f ? EvaluateEasing(pose.easing, (t - k0.time) / span) : 0.0f;

    std::vector<const std::string*> bones;
    // Takes the bones of both keys, so one that only a single key names is blended to or from its
    // rest rotation. The list holds pointers into the controller's data, not copies.
    for (const PoseKey* k : {&k0, &k1}) {
        for (const auto& [bone, euler] : k->pose) {
            const std::string& name = bone;  // a lambda may not name a structured binding in every compiler
            if (std::none_of(bones.begin(), bones.end(), [&](const std::string* b) { return *b == name; })) {
                bones.push_back(&bone);
            }
        }
    }
    auto angleIn = [](const PoseKey& k, const std::string& bone) -> const Vector3* {
        for (const auto& [name, euler] : k.pose) {
            if (name == bone) return &euler;
        }
        return nullptr;
    };
    for (const std::string* bone : bones) {
        GameObject* go = Resolve(*bone);
        if (!go) continue;
        const Quaternion rest = RestRotation(*bone, *go);
        const Vector3* e0 = angleIn(k0, *bone);
        const Vector3* e1 = angleIn(k1, *bone);
        const Quaternion q0 = e0 ? Quat::Euler(*e0) : rest;
        const Quaternion q1 = e1 ? Quat::Euler(*e1) : rest;
        const Quaternion keyed = Quat::Slerp(q0, q1, u);
        // Weight acts after the key blend: a bone keyed 90 degrees away from rest with weight 0.5
        // ends up at 45.
        out.push_back({go, Channel::Rotation, FromQuat(Quat::Slerp(rest, keyed, pose.weight))});
    }
    WriteRestPose(bones, out);
}

void Animator::WriteRestPose(const std::vector<const std::string*>& keyed, std::vector<Sample>& out) {
    // rest_ survives a controller swap, so bones posed under an earlier controller are also
    // brought back to rest here.
    for (const auto& [path, rest] : rest_) {
        const std::string& name = path;  // a lambda may not name a structured binding in every compiler
        if (std::any_of(keyed.begin(), keyed.end(), [&](const std::string* b) { return *b == name; })) continue;
        if (GameObject* go = Resolve(path)) out.push_back({go, Channel::Rotation, FromQuat(rest)});
    }
}

void Animator::CaptureRestPose() {
    for (const AnimatorState& state : controller_->states()) {
        for (const PoseKey& key : state.pose.keys) {
            for (const auto& [bone, euler] : key.pose) {
                // Bones already recorded keep their first value, so running this again after a
                // controller swap does not take a posed rotation for the rest.
                if (rest_.count(bone)) continue;
                if (GameObject* go = Resolve(bone)) RestRotation(bone, *go);
            }
        }
    }
}

Quaternion Animator::RestRotation(const std::string& path, GameObject& bone) {
    // try_emplace stores the current rotation only for a new path; later calls return the first
    // one. A bone missing at capture time thus gets its rest when it is first posed.
    return rest_.try_emplace(path, bone.transform().localRotation()).first->second;
}

void Animator::Apply(const std::vector<Sample>& from, std::vector<Sample>& to, float weight) {
    // Pairs samples by target and channel and uses each outgoing one at most once. An incoming
    // sample without a partner is written at full strength, whatever the weight.
    std::vector<bool> matched(from.size(), false);
    for (Sample& s : to) {
        for (size_t i = 0; i < from.size(); ++i) {
            const Sample& f = from[i];
            if (matched[i] || f.target != s.target || f.channel != s.channel) continue;
            matched[i] = true;
            // Rotations need Slerp, as mixing quaternion components would not keep unit length.
            // Active is not blended, so the incoming state's value counts from the start of the
            // fade.
            if (s.channel == Channel::Rotation) s.value = FromQuat(Quat::Slerp(ToQuat(f.value), ToQuat(s.value), weight));
            else if (s.channel != Channel::Active) s.value = glm::mix(f.value, s.value, weight);
            break;
        }
        Write(s);
    }
    // What only the outgoing state animates keeps following it until the fade ends.
    for (size_t i = 0; i < from.size(); ++i) {
        if (!matched[i]) Write(from[i]);
    }
}

Vector4 Animator::Read(GameObject& target, Channel channel) {
    Transform& t = target.transform();
    switch (channel) {
        case Channel::Position: return Vector4(t.localPosition(), 0.0f);
        case Channel::Scale: return Vector4(t.localScale(), 0.0f);
        case Channel::Rotation: return FromQuat(t.localRotation());
        case Channel::Active: return Vector4(target.activeSelf() ? 1.0f : 0.0f);
        case Channel::Alpha:
            // CanvasGroup comes before Graphic here and in Write. The order must match, or a
            // captured start alpha would come from a different component than the one being faded.
            if (auto* group = target.GetComponent<CanvasGroup>()) return Vector4(group->alpha);
            if (auto* graphic = target.GetComponent<Graphic>()) return Vector4(graphic->color.a);
            return Vector4(1.0f);
    }
    return Vector4(0.0f);
}

void Animator::Write(const Sample& s) {
    Transform& t = s.target->transform();
    switch (s.channel) {
        case Channel::Position:
            // The setters are called only on a change, so a track that holds its value does not
            // set it again each frame.
            if (t.localPosition() != Vector3(s.value)) t.SetLocalPosition(Vector3(s.value));
            break;
        case Channel::Scale:
            if (t.localScale() != Vector3(s.value)) t.SetLocalScale(Vector3(s.value));
            break;
        case Channel::Rotation: {
            const Quaternion q = ToQuat(s.value);
            if (t.localRotation() != q) t.SetLocalRotation(q);
            break;
        }
        case Channel::Active: {
            const bool on = s.value.x > 0.5f;
            if (s.target->activeSelf() != on) s.target->SetActive(on);
            break;
        }
        case Channel::Alpha:
            if (auto* group = s.target->GetComponent<CanvasGroup>()) {
                group->alpha = s.value.x;
            } else if (auto* graphic = s.target->GetComponent<Graphic>()) {
                graphic->color.a = s.value.x;
            } else {
                ReportOnce("alpha:" + s.target->name(),
                           Who() + ": '" + s.target->name() + "' has no CanvasGroup or Graphic to fade");
            }
            break;
    }
}

GameObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &gameObject();
    // A cached object is used for as long as its Ref yields one, without checking the path again.
    // Once the Ref is empty the entry is dropped and the path is searched anew.
    auto it = paths_.find(path);
    if (it != paths_.end()) {
        if (GameObject* go = it->second.Get()) return go;
        paths_.erase(it);
    }
    Transform* found = transform().Find(path);
    if (!found) {
        // A miss is not cached, so an object created later at this path is picked up at the next
        // sample, although the miss is reported only once.
        ReportOnce("path:" + path, Who() + ": no object at path '" + path + "'");
        return nullptr;
    }
    paths_.emplace(path, Ref<GameObject>(found->gameObject()));
    return &found->gameObject();
}

// ---- events ----

void Animator::BindEvent(std::string name, std::function<void()> callback) {
    callbacks_[std::move(name)] = std::move(callback);
}

void Animator::UnbindEvent(std::string_view name) { callbacks_.erase(std::string(name)); }

void Animator::Fire(const std::vector<std::string>& events) {
    for (const std::string& name : events) {
        // Looked up per event, so a callback that binds or unbinds a name already affects later
        // events of the same frame. An empty function counts as unbound.
        auto it = callbacks_.find(name);
        if (it == callbacks_.end() || !it->second) {
            ReportOnce("event:" + name, Who() + ": nothing bound to animation event '" + name + "'");
            continue;
        }
        // A copy: the callback may rebind or unbind itself.
        const std::function<void()> callback = it->second;
        callback();
    }
}

void Animator::OnEnable() { LiveComponents<Animator>::Of(scene()).Add(*this); }

// Only the list entry goes; runs, parameters and bindings stay, so enabling the animator again
// resumes the state where it stopped.
void Animator::OnDisable() { LiveComponents<Animator>::Of(scene()).Remove(*this); }

}  // namespace hf
