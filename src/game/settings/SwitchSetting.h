#pragma once
// An on/off switch bound to the integer under `name` (1 on, anything else off): Load reads it
// before the first frame and shows `on` or `off`; SwitchState flips it, stores 1 or 0 at once
// and tells `onSwitched`, where a scene binds what must follow at once (the sound switch turns
// the listener on or off).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class SwitchSetting : public Component {
public:
    std::string name;  // preference key
    bool active = false;
    Ref<GameObject> on;
    Ref<GameObject> off;
    UiEvent<bool> onSwitched;

    void Start() override { Load(); }
    void Load();
    void SwitchState();

private:
    void Show();
};

}  // namespace hf
