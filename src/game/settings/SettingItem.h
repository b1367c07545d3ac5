#pragma once
// An on/off switch bound to the integer under `id` (1 on, anything else off): reads it before
// its first frame, shows `on` or `off` to match, and ToggleButtons flips it and stores 1 or 0
// at once. The systems that use the key read it when they start.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class SettingItem : public Component {
public:
    std::string id;  // preference key
    Ref<GameObject> on;
    Ref<GameObject> off;
    int32_t index = 0;  // the value as stored, or as last written
    bool active = false;

    void Start() override;
    void UpdateButtons();
    void ToggleButtons();
};

}  // namespace hf
