/*
 * Maps match events to device pulses through two static flags that LoadSettings fills from the
 * stored level. Event methods choose a pulse, and each pulse method checks hapticEnabled itself,
 * so callers need no check of their own.
 */
#include "game/hud/EffectsManager.h"

#include "game/hud/CrosshairDot.h"
#include "game/progression/PrefKeys.h"
#include "platform/device/Haptics.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void EffectsManager::Start() {
    LoadSettings();
    Haptics::Initialize();
}

void EffectsManager::LoadSettings() {
    switch (PlayerPrefs::GetInt(prefs::vibration)) {
        case 2: hapticEnabled = true; extraHaptic = true; break;
        case 1: hapticEnabled = true; extraHaptic = false; break;
        case 0: hapticEnabled = false; extraHaptic = false; break;
        default: break;
    }
}

void EffectsManager::EnemyKilled() { SoftHaptic(); }

void EffectsManager::WeaponFired() {
    // Raised on every shot, whatever the haptic level, because the crosshair reaction does not
    // depend on vibration.
    CrosshairDot::shootEffect = true;
    if (extraHaptic) NopeHaptic();
}

void EffectsManager::PlayerKilled() { NormalHaptic(); }

void EffectsManager::SoftHaptic() {
    if (hapticEnabled) Haptics::Pop();
}

void EffectsManager::PeekHaptic() {
    if (hapticEnabled) Haptics::Peek();
}

void EffectsManager::NopeHaptic() {
    if (hapticEnabled) Haptics::Nope();
}

void EffectsManager::NormalHaptic() {
    if (hapticEnabled) Haptics::Vibrate();
}

}  // namespace hf
