#pragma once
// Opens each frame of input: clears the previous frame's edges, then applies scripted input.
// A windowed build pumps its SDL events after this service; headless runs need only this.
#include "platform/core/Engine.h"

namespace hf {

class InputService : public EngineService {
public:
    void BeginFrame() override;
};

}  // namespace hf
