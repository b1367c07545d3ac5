#pragma once
// The haptics level ("vibration"): 0 off, 1 on, 2 on with the extra pulses. ChangeState steps
// 0 -> 1 -> 2 -> 0 and stores the level at once; `on` shows for 1 and 2, `off` for 0, and
// `text` the caption of the level. A stored level outside 0..2 logs "Saving system error" and
// shows level 0 without rewriting the key (the haptics keep their own reading of it).
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;

class VibrationSetting : public Component {
public:
    static constexpr int32_t kLevels = 3;

    int32_t state = 0;
    std::array<std::string, kLevels> stateNames{"OFF", "ON", "ON + EXTRA"};
    Ref<GameObject> on;
    Ref<GameObject> off;
    Ref<Text> text;

    void Start() override { Load(); }
    void Load();
    void ChangeState();

private:
    void Show();
};

}  // namespace hf
