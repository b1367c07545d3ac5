#pragma once
// The bot template of the match scenes, one per hero: a figure of primitives in its side's
// colour with a gun, a trigger hit volume, the aim-assist capsule, the health bar and name
// labels, and the navigation agent on the root.
#include "platform/core/Prefab.h"

namespace hf {

class Transform;

class BotTemplate {
public:
    static constexpr const char* kAssistorLayerName = "Assistor";
    static constexpr int kAssistorLayer = 8;
    // How far the aim may turn the arms with the gun, and the head, from the figure's facing.
    static constexpr float kGunReach = 45.0f;
    static constexpr float kHeadReach = 60.0f;

    // `keepClearOf`: the body every bot keeps out of (see PersonalSpace); none when null.
    static Prefab Build(int heroIndex, Transform* keepClearOf = nullptr);
};

}  // namespace hf
