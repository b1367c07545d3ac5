#pragma once
// The combo counter: eliminations by the player within `comboTime` of each other. From the
// second one on the panel shows the count, which jumps to `changeScale` and settles back to 1 at
// `scaleSpeed`; `comboTime` without an elimination, or the player's death, resets it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;

class ComboManager : public Component {
public:
    Ref<Text> text;
    Ref<Transform> textObj;
    Ref<GameObject> comboPanel;
    float comboTime = 3.0f;
    float scaleSpeed = 6.0f;
    float changeScale = 1.6f;
    int comboCount = 0;

    void Start() override;
    void Update() override;
    void NewKill();
    void ResetCombos();
    void UpdateText();

private:
    Routine Window();
    RoutineHandle window_;
};

}  // namespace hf
