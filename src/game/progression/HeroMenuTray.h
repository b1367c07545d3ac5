#pragma once
// The turntable of the hero screen: one model per hero (in hero-index order, each with its
// HeroVariables), exactly one shown.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class GameObject;
class Heroes;

class HeroMenuTray : public Component {
public:
    Ref<Heroes> manager;
    std::vector<Ref<GameObject>> heroes;
    int32_t activeHero = 0;
    float turnSpeed = 25.0f;  // degrees per second the shown model turns

    void UpdateHeroObject(int index);
    void UpdateData(int index);
    void Activate(int index);
    void ResetRotations();
    void Update() override;

private:
    bool Valid(int index) const;
};

}  // namespace hf
