/*
 * Runs one damage number from placement to close. Initialise draws its lifetime, target and speed;
 * Update eases the position, while UpdateText redraws the total and, until a kill, its colour.
 * When Lifetime ends, SpawnNew tells the manager to start afresh and plays the closing state.
 */
#include "game/hud/DamageTextEffect.h"

#include "game/hud/DamageEffectManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {
// Pushes a draw away from zero: with base 30, -10 becomes -40 and 5 becomes 35, so no offset falls
// between -30 and 30.
float AwayBy(float draw, float base) { return draw + (draw < 0.0f ? -base : base); }
}  // namespace

void DamageTextEffect::Initialise() {
    killed_ = false;
    time = Random::Range(timeMin, timeMax);
    // Lifetime waits on `time`, so that has to be drawn first.
    StartRoutine(Lifetime());
    SetColor(baseColor);
    const float rx = Random::Range(-range, range);
    const float ry = Random::Range(-range, range);
    const Vector3 at = transform().position();
    target_ = Vector3(at.x + AwayBy(rx, baseRange), at.y + AwayBy(ry, baseRange), at.z);
    speed = Random::Range(speedMin, speedMax);
}

Routine DamageTextEffect::Lifetime() {
    co_await wait(time);
    SpawnNew();
}

void DamageTextEffect::Update() {
    const Vector3 at = transform().position();
    transform().SetPosition(Vec3::Lerp(at, target_, Mathf::Clamp01(speed * Time::deltaTime())));
}

void DamageTextEffect::UpdateText() {
    if (!killed_) UpdateColor();
    if (text) text->text = "-" + std::to_string(value);
}

void DamageTextEffect::UpdateColor() {
    if (value < medValue) SetColor(baseColor);
    if (medValue < value && value < critValue) SetColor(medColor);
    if (value > critValue) SetColor(critColor);
    if (allowDynamicColor) {
        critColor = DynamicColor(value);
        SetColor(critColor);
    }
}

Color DamageTextEffect::DynamicColor(int value) {
    // Zero is kept out of the division. A total of 20 gives q = 2 and red 500 mod 256 = 244; any
    // total above 50 gives q = 0 and red 0.
    const int q = value != 0 ? 50 / value : 0;
    return Color::FromBytes(((250 * q) % 256 + 256) % 256, 250, 250, 100);
}

void DamageTextEffect::Killed() {
    SetColor(killColor);
    killed_ = true;
}

void DamageTextEffect::SpawnNew() {
    if (manager) manager->new_ = true;
    if (anim) anim->SetBool("close", true);
    if (removeAfterClose > 0.0f) Destroy(gameObject(), removeAfterClose);
}

void DamageTextEffect::SetColor(const Color& color) {
    if (text) text->color = color;
}

}  // namespace hf
