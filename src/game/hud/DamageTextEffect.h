#pragma once
// One floating damage number: "-" and the total the player dealt while it collected, drifting
// from where it was placed toward a random point at least `baseRange` away on both axes. Its
// colour follows the total by band (below `medValue` base, strictly between med, above
// `critValue` crit; a total equal to a threshold keeps its colour) until a kill marks it
// `killColor` for good. After `time` seconds (drawn in [timeMin, timeMax]) the next hit starts
// a new number and this one plays "close" on `anim`; removing it is its template's business.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;
class Animator;
class DamageEffectManager;

class DamageTextEffect : public Component {
public:
    float range = 40.0f;
    float speedMax = 4.0f;
    float speedMin = 2.0f;
    float baseRange = 30.0f;
    float speed = 0.0f;
    float time = 0.0f;
    float timeMin = 0.6f;
    float timeMax = 0.9f;
    int value = 0;
    int medValue = 50;
    int critValue = 100;
    bool allowDynamicColor = false;
    Ref<Text> text;
    Color baseColor = Color::FromBytes(255, 255, 255);
    Color medColor = Color::FromBytes(255, 200, 60);
    Color critColor = Color::FromBytes(255, 90, 40);
    Color killColor = Color::FromBytes(255, 40, 40);
    DamageEffectManager* manager = nullptr;
    Ref<Animator> anim;
    // Seconds from the close to the number's removal; 0 leaves it to the template.
    float removeAfterClose = 0.0f;

    // Placement done: draws the drift target, speed and lifetime and starts its timer.
    void Initialise();
    void Update() override;
    void UpdateText();
    void UpdateColor();
    void Killed();
    void SpawnNew();

    bool killed() const { return killed_; }
    Vector3 target() const { return target_; }
    // Dynamic colour of a total: (250 x (50 / value) mod 256, 250, 250, 100), integer division.
    static Color DynamicColor(int value);

private:
    Routine Lifetime();
    void SetColor(const Color& color);

    bool killed_ = false;
    Vector3 target_{0.0f};
};

}  // namespace hf
