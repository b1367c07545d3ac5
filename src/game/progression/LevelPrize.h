#pragma once
// A prize record of one level, carried by the level screen.
#include <cstdint>

namespace hf {

struct LevelPrize {
    int32_t coins = 0;
    int32_t golds = 0;
    int32_t cups = 0;
    int32_t cardCapsules = 0;
};

}  // namespace hf
