#pragma once
// Runs an AnimatorController on its object: holds the parameter values, the playing state and
// a cross-fade, and writes the states' tracks onto the objects below it.
//
// Frame hook: AnimationService advances every animator that is enabled and active in the
// hierarchy once a frame, after Update and the timed routines and before LateUpdate, with the
// scaled frame time × `speed` × the state's speed. So a parameter set or a state played in
// Update shows in the same frame, and LateUpdate sees the animated placement. A disabled
// animator, or one on an inactive object, keeps its state and time and writes nothing; a
// destroyed one stops at once and leaves everything where it last put it.
//
// Each advance: the running states' times move on; transitions are checked (see
// AnimatorController.h; at most one a frame); the tracks are sampled (a cross-fade blends
// the outgoing state's values into the incoming one's over the transition's duration; a state
// left without a fade is sampled once more where it got to, so a state that has played out
// leaves its tracks at their end values); then
// the animation events whose time was reached are called (the incoming state's first, each
// state's in time order). An event reached in the frame a state is entered by Play fires that
// frame; a state entered by a transition starts its time at 0 and raises its events from the
// next frame on.
//
// Poses describe the whole figure: every bone that any state of the controller poses is at
// its rest rotation (the one it had before the animator's first frame) in a state that does
// not key it, so a bot that stood up from its death pose runs upright; a cross-fade blends the
// change. Other tracks leave what they moved where they left it.
//
// Errors (no controller, unknown state or parameter, a parameter of another type, a track
// path that finds nothing, an event nobody bound) write one line per animator and name and
// change nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Multiplies the frame time of every state.
    float speed = 1.0f;
    // Kept for game code that switches root motion; tracks move objects either way.
    bool applyRootMotion = false;

    // Resets the parameters to the controller's defaults; the default state starts on the next
    // advance. Bones keep the rest rotations taken by an earlier controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // Unknown names read false / 0.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state at once (no blend), at `normalizedTime` of it; playing the state
    // already playing restarts it.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Blends from the current state into `stateName` over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration);

    // The state playing (the incoming one during a cross-fade); empty before the first advance
    // and without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Seconds of the current state divided by its length; grows past 1 (a looping state counts
    // its loops in the integer part).
    float normalizedTime() const;
    float stateTime() const { return current_.time; }
    bool isInTransition() const { return previous_.state >= 0; }

    // Binds the callback an animation event of this name calls (replacing an earlier one).
    void BindEvent(std::string name, std::function<void()> callback);
    void UnbindEvent(std::string_view name);

    // One frame of `dt` seconds (before `speed`). AnimationService calls it; calling it by
    // hand advances the animator the same way.
    void Advance(float dt);

    // Joins and leaves the scene's list that AnimationService plays.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StateRun {
        int state = -1;
        float time = 0.0f;
        // Events at the run's start time are due: the state was entered and not advanced yet.
        bool fresh = true;
        // Channel values captured on entry for tweens without a start value, by tween index.
        std::unordered_map<size_t, Vector3> captured;
    };
    enum class Channel { Position, Scale, Rotation, Alpha, Active };
    struct Sample {
        GameObject* target = nullptr;
        Channel channel = Channel::Position;
        Vector4 value{0.0f};
    };

    const AnimatorState* StateOf(const StateRun& run) const;
    AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, const char* what);
    const AnimatorParameter* FindParam(std::string_view name) const;
    void Enter(int state, float time, bool fresh);
    void AdvanceRun(StateRun& run, float dt, std::vector<std::string>& events);
    void CheckTransitions();
    bool ConditionsHold(const StateTransition& t) const;
    void StartTransition(const StateTransition& t);
    void SampleRun(StateRun& run, std::vector<Sample>& out);
    void SampleTween(StateRun& run, size_t index, const TweenTrack& tween, float t, std::vector<Sample>& out);
    void SamplePose(const PoseTrack& pose, float t, std::vector<Sample>& out);
    // Bones posed before but not keyed by the state return to rest.
    void WriteRestPose(const std::vector<const std::string*>& keyed, std::vector<Sample>& out);
    // Blends `to` with the matching samples of `from` in place, then writes both.
    void Apply(const std::vector<Sample>& from, std::vector<Sample>& to, float weight);
    void Write(const Sample& s);
    Vector4 Read(GameObject& target, Channel channel);
    GameObject* Resolve(const std::string& path);
    // Rest rotations of every bone the controller poses, taken before the first state plays, so
    // no later change (a rig's aim, game code) is mistaken for the rest.
    void CaptureRestPose();
    Quaternion RestRotation(const std::string& path, GameObject& bone);
    void Fire(const std::vector<std::string>& events);
    void ReportOnce(const std::string& key, const std::string& line, bool error = false);
    std::string Who() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimatorParameter> params_;
    StateRun current_;
    StateRun previous_;  // state < 0 unless cross-fading
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::unordered_map<std::string, std::function<void()>> callbacks_;
    std::unordered_map<std::string, Ref<GameObject>> paths_;
    std::unordered_map<std::string, Quaternion> rest_;
    std::unordered_set<std::string> reported_;
    std::vector<Sample> incoming_;
    std::vector<Sample> outgoing_;
};

}  // namespace hf
