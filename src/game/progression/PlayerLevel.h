#pragma once
// The level display of the menu: the stored experience ("xp") placed among the level stages,
// with the level number and a bar of the way to the next one. The computed level is stored in
// "level", so map buttons lock by it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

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

    void Start() override;
    void LoadLevel();
};

}  // namespace hf
