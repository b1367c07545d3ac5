#pragma once
// The level display of the menu: the stored experience ("xp") placed among the level stages,
// with the level number and a bar of the way to the next one.
//
// The level the menu shows (`level` + 1) is stored in "level", so the map buttons lock by the
// number the player sees. Experience equal to a stage keeps the level it had, and that level is
// the stored one, so a level once shown never goes back. Reaching a higher level than the
// stored one pays the prize of every level gained (`prizes`, entry L-1 for level L) together
// with the new "level" in one store commit, so each prize is paid once; the first time a
// level is stored (a fresh install) nothing is paid.
#include <cstdint>
#include <vector>

#include "game/progression/LevelPrize.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Currency;
class Slider;
class Text;

class PlayerLevel : public Component {
public:
    int32_t level = 0;  // zero-based
    std::vector<int32_t> levelStages;
    int32_t xp = 0;
    Ref<Slider> levelSlider;
    Ref<Text> level_text;
    Ref<Text> xp_text;

    std::vector<LevelPrize> prizes;
    Ref<Currency> currency;      // pays the prizes
    Ref<GameObject> prizePanel;  // shown when this visit gained a level
    Ref<Text> prize_text;
    // What this visit paid, summed over the levels gained.
    LevelPrize paid;
    int32_t levelsGained = 0;

    void Start() override;
    void LoadLevel();
    // "LEVEL 3!  +150 coins  +5 gems" (the parts that are not 0).
    static std::string PrizeText(int32_t shownLevel, const LevelPrize& prize);

private:
    void PayPrizes(int32_t storedLevel, int32_t shownLevel);
    void ShowBar();
};

}  // namespace hf
