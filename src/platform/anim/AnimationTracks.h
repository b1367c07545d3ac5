#pragma once
// What a state of an AnimatorController does to the objects below its animator, over the
// state's own time (seconds from entering it). Plain data, shared by every animator that uses
// the controller.
//
// Paths name objects below the animator's object ("Panel/Title"); the empty path is the
// animator's own object. A path that finds nothing is reported once per animator.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/core/Math.h"

namespace hf {

enum class TweenChannel {
    LocalPosition,  // units
    LocalScale,
    LocalEuler,  // degrees, interpolated per axis (so 0 → 360 is a full turn)
    Alpha,       // x only: the object's CanvasGroup alpha, or its Graphic colour alpha
};

// Moves one channel from `from` to `to` between `start` and `end` seconds of the state; before
// `start` it holds `from`, after `end` it holds `to`. Without `from` the tween starts from the
// value the channel has when the state is entered.
struct TweenTrack {
    std::string path;
    TweenChannel channel = TweenChannel::LocalPosition;
    std::optional<Vector3> from;
    Vector3 to{0.0f};
    float start = 0.0f;
    float end = 0.0f;
    Easing easing = Easing::Linear;
};

// Shows (activates) or hides the object from `time` on; before the first key of a path the
// object is left as it is.
struct ActiveKey {
    std::string path;
    float time = 0.0f;
    bool active = true;
};

// Local rotations (Euler degrees) of named bones; bones a pose leaves out stay at rest (the
// local rotation they had when the animator first posed them).
using BonePose = std::vector<std::pair<std::string, Vector3>>;

struct PoseKey {
    float time = 0.0f;
    BonePose pose;
};

// Key poses blended in time (with `easing` between neighbouring keys), then blended from rest
// toward the result by `weight` in [0, 1].
struct PoseTrack {
    std::vector<PoseKey> keys;  // sorted by time
    float weight = 1.0f;
    Easing easing = Easing::Linear;
    bool empty() const { return keys.empty(); }
};

// Calls the callback bound under `name` on the animator when the state's time reaches `time`
// (once per pass: a looping state raises it once per loop).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

}  // namespace hf
