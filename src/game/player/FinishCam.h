#pragma once
// A spare end-of-match camera: it only switches its camera off when it starts.
#include "platform/core/Component.h"

namespace hf {

class FinishCam : public Component {
public:
    void Start() override;
};

}  // namespace hf
