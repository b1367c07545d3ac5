/*
 * Keeps health within range and tells listeners about changes. Damage and kills both end in
 * HandleDeath, which raises the death event once until Revive rearms it.
 */
#include "game/player/Health.h"

#include <algorithm>

namespace hf {

void Health::Start() { currentHealth_ = maxHealth; }

void Health::TakeDamage(float damage, GameObject* source) {
    if (invincible) return;
    const float before = currentHealth_;
    currentHealth_ = std::clamp(currentHealth_ - damage, 0.0f, maxHealth);
    // Listeners get the loss after clamping: damage 5 at health 3 reports 3, and at health 0
    // reports nothing.
    const float lost = before - currentHealth_;
    if (lost > 0.0f) {
        for (auto& listener : onDamaged) listener(lost, source);
    }
    HandleDeath();
}

void Health::Heal(float amount) {
    if (invincible) return;
    const float before = currentHealth_;
    // Healing never clears isDead_; only Revive does.
    currentHealth_ = std::clamp(currentHealth_ + amount, 0.0f, maxHealth);
    const float gained = currentHealth_ - before;
    if (gained > 0.0f) {
        for (auto& listener : onHealed) listener(gained);
    }
}

void Health::Kill() {
    if (invincible) return;
    currentHealth_ = 0.0f;
    for (auto& listener : onDamaged) listener(maxHealth, nullptr);
    HandleDeath();
}

void Health::Revive() {
    currentHealth_ = maxHealth;
    isDead_ = false;
}

void Health::HandleDeath() {
    if (isDead_ || currentHealth_ > 0.0f) return;
    // Set before the listeners run, so damage dealt from inside one cannot raise onDie again.
    isDead_ = true;
    for (auto& listener : onDie) listener();
}

}  // namespace hf
