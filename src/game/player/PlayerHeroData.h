#pragma once
// Tuning of one hero: its maximum health and its ultimate's charge and drain.
namespace hf {

struct PlayerHeroData {
    float maxHp = 100.0f;
    float totalFill = 100.0f;   // ultimate charge needed
    float usagePerSec = 10.0f;  // ultimate drain per second while active
};

}  // namespace hf
