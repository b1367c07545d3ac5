#pragma once
// Eases its object's scale toward `target` (the scale it had before its first frame), so a
// tutorial bot put back at zero size grows into view.
#include "platform/core/Component.h"

namespace hf {

class TutorialBot : public Component {
public:
    Vector3 target{1.0f};
    float speed = 4.0f;  // per second

    void Start() override;
    void Update() override;
};

}  // namespace hf
