#pragma once
// Put on a camera's object to let that camera render post effects. Disabling the component
// switches the camera's effects off without touching the volume.
#include "platform/core/Component.h"

namespace hf {

class PostProcessLayer : public Component {};

}  // namespace hf
