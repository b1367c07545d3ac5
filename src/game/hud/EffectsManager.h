#pragma once
// Device haptics of the match: a short pop when the player eliminates a bot and, at the "extra"
// level, a nope pulse on every shot. The stored "vibration" chooses the level when the
// component starts: 0 off, 1 on, 2 extra; any other value leaves the flags as they were.
// Everything but LoadSettings is static, so any component can call it without holding one.
#include "platform/core/Component.h"

namespace hf {

class EffectsManager : public Component {
public:
    static inline bool hapticEnabled = false;
    static inline bool extraHaptic = false;

    void Start() override;
    void LoadSettings();

    static void EnemyKilled();
    static void EnemyHit() {}
    static void PlayerHit() {}
    static void WeaponFired();
    static void PlayerKilled();
    static void SoftHaptic();
    static void PeekHaptic();
    static void NopeHaptic();
    static void NormalHaptic();
};

}  // namespace hf
