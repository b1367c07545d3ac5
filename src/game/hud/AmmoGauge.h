#pragma once
// The hero's ammunition under the health bar: `fill` shows the gun's share of ammunition left
// and turns `lockedColor` while the gun is overheated (locked until it is full again), so the
// player sees the lock coming before the gun stops; `count` (when set) shows the shots left as a
// whole number on the gauge. Follows the player's newest gun.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Image;
class Player;
class Text;

class AmmoGauge : public Component {
public:
    Player* player = nullptr;
    Ref<Image> fill;
    Ref<Text> count;
    Color readyColor{0.95f, 0.92f, 0.75f, 1.0f};
    Color lockedColor{1.0f, 0.45f, 0.2f, 1.0f};

    // After every Update, so it shows the ammunition of this frame.
    void LateUpdate() override;

private:
    float shown_ = -1.0f;
    int shownCount_ = -1;
    bool shownLocked_ = false;
};

}  // namespace hf
