#pragma once
// Remembers where its object stood before its first frame and can put it back there.
#include "platform/core/Component.h"

namespace hf {

class Agent : public Component {
public:
    Vector3 startPos{0.0f};

    void ResetPos();

    void Start() override;
    // Contacts change nothing.
    void OnTriggerEnter(Collider&) override {}
};

}  // namespace hf
