#pragma once
// The overheat indicator: grows `obj` to `activeScale` while the gun is locked and shrinks it to
// `deactiveScale` otherwise. Writers set `animationActive` and raise the one-shot `update_`; the
// indicator takes the new target in its next frame and clears `update_`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ReloadUI : public Component {
public:
    static inline bool animationActive = false;
    static inline bool update_ = false;

    float activeScale = 1.0f;
    float deactiveScale = 0.0f;
    float scaleSpeed = 10.0f;  // per second
    Ref<GameObject> obj;

    void Start() override;
    void Update() override;
    float targetScale() const { return target_; }

private:
    float target_ = 0.0f;
};

}  // namespace hf
