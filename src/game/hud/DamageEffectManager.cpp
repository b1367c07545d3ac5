/*
 * Gathers successive hits into one on-screen number until a new one is called for. `latestDamage`
 * must be set before AddDamage, which adds it to the active number or has NewEffect spawn one that
 * starts from it.
 */
#include "game/hud/DamageEffectManager.h"

#include "game/hud/DamageTextEffect.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace hf {

void DamageEffectManager::AddDamage() {
    // `new_` forces a fresh number even while one is active. Otherwise hits add up: 20 and then 15
    // show as 35.
    if (new_ || !activeEffect) {
        NewEffect();
        return;
    }
    activeEffect->value += latestDamage;
    activeEffect->UpdateText();
}

void DamageEffectManager::NewEffect() {
    if (!effect) {
        Log::Error("DamageEffectManager has no damage number template");
        return;
    }
    const float x = Random::Range(spawnRangeX.x, spawnRangeX.y);
    const float y = Random::Range(spawnRangeY.x, spawnRangeY.y);
    Transform* parent = spawnParent ? &spawnParent->transform() : nullptr;
    GameObject& obj = Instantiate(effect, Vec3::zero, Quat::identity, parent);
    // Set after parenting, so the random offset is measured from the parent.
    obj.transform().SetLocalPosition(Vector3(x, y, 0.0f));
    auto* number = obj.GetComponentInChildren<DamageTextEffect>();
    if (!number) {
        Log::Error("The damage number template has no DamageTextEffect");
        Destroy(obj);
        return;
    }
    number->Initialise();
    number->value = latestDamage;
    number->UpdateText();
    number->manager = this;
    // Reached only when the spawn worked: a failure above leaves the earlier number active and
    // `new_` as it was, so a forced new number is tried again on the next hit.
    activeEffect = number;
    new_ = false;
}

void DamageEffectManager::KilledEnemy() {
    if (activeEffect) activeEffect->Killed();
}

}  // namespace hf
