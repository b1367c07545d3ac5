#pragma once
// Before its first frame: a target frame rate of 120 and no vertical sync.
#include "platform/core/Component.h"

namespace hf {

class TestMode : public Component {
public:
    static constexpr int kTargetFrameRate = 120;

    void Start() override;
};

}  // namespace hf
