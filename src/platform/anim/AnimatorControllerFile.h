#pragma once
// Reads an AnimatorController from a JSON content file, so states and their tracks can live in
// content/ next to the other tuning. The file means exactly what the same Builder calls mean:
//
// {
//   "parameters": [{"name": "start", "type": "bool", "default": false}],   type: bool, trigger,
//                                                                           float, int
//   "default": "idle",
//   "states": [{
//     "name": "start", "length": 1.5, "loop": false, "speed": 1,
//     "show": [{"path": "Hud", "time": 0}], "hide": [{"path": "Intro", "time": 1.5}],
//     "tweens": [{"path": "Cam", "channel": "position", "from": [0, 2, -5], "to": [0, 2, 0],
//                 "start": 0, "end": 1.5, "easing": "smoothStep"}],
//                 channel: position, scale, euler, alpha (one number for alpha);
//                 without "from" the tween starts from the value on entry;
//                 easing: linear, easeIn, easeOut, easeInOut, smoothStep
//     "poses": [{"time": 0.5, "bones": {"Body": [-90, 0, 0]}}], "poseWeight": 1,
//     "poseEasing": "linear",
//     "events": [{"time": 0.2, "name": "ThrowBag"}]
//   }],
//   "transitions": [{"from": "idle", "to": "start", "exitTime": 1, "duration": 0.25,
//                    "when": [{"bool": "start", "is": true}]}]
//                    "from": "*" is from any state (optional "canTransitionToSelf");
//                    conditions: {"bool": p, "is": b}, {"trigger": p}, {"float": p, "above": x},
//                    {"float": p, "below": x}, {"int": p, "equals": n}, {"int": p, "notEquals": n}
// }
//
// A malformed file gives nothing and an error that names the source and the field; nothing
// throws and nothing is logged here (the caller decides).
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace hf {

class AnimatorControllerFile {
public:
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source,
                                                           std::string& error);
    static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string& error);
};

}  // namespace hf
