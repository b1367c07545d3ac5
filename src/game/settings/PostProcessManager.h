#pragma once
// Plain on/off switches for a camera's post-processing layer, for buttons and animation events
// to call. Does nothing on its own when it starts.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class PostProcessLayer;

class PostProcessManager : public Component {
public:
    Ref<PostProcessLayer> layer;
    int32_t avaibleSetting = 2;  // kept for the scenes that set it; nothing reads it

    void ActivateLayer();
    void DeactivateLayer();
};

}  // namespace hf
