#pragma once
// The impact effect of one pooled player bullet: every hit re-arms its face-the-camera timer, so
// the effect hides a set time after the latest hit instead of staying on for good.
#include "platform/core/Component.h"

namespace hf {

class LookPlayer;

class BulletEffect : public Component {
public:
    LookPlayer* lookPlayer = nullptr;

    void Reset();
};

}  // namespace hf
