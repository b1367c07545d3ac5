#pragma once
// The hero body's own small health, apart from the hero health of Player: it only takes fall
// damage and the kill-height kill, and its death makes the movement controller put the gun away.
//
// Listeners run synchronously inside TakeDamage / Heal / Kill, in subscription order.
// onDie runs at most once per life. Nothing changes while `invincible`.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class GameObject;

class Health : public Component {
public:
    float maxHealth = 10.0f;
    float criticalHealthRatio = 0.3f;
    bool invincible = false;
    // Raised with the health actually lost (> 0) and the object that caused it (may be null).
    std::vector<std::function<void(float, GameObject*)>> onDamaged;
    // Raised with the health actually gained (> 0).
    std::vector<std::function<void(float)>> onHealed;
    std::vector<std::function<void()>> onDie;

    void Start() override;

    // currentHealth - damage, clamped to [0, maxHealth].
    void TakeDamage(float damage, GameObject* source);
    void Heal(float amount);
    // Health to 0 at once: onDamaged(maxHealth) then onDie.
    void Kill();
    // Back to full health and alive, for the next life of the hero.
    void Revive();

    float currentHealth() const { return currentHealth_; }
    float GetRatio() const { return maxHealth > 0.0f ? currentHealth_ / maxHealth : 0.0f; }
    bool IsCritical() const { return GetRatio() <= criticalHealthRatio; }
    bool isDead() const { return isDead_; }

private:
    void HandleDeath();

    float currentHealth_ = 10.0f;
    bool isDead_ = false;
};

}  // namespace hf
