#pragma once
// One gun of the inventory, on its display object: the three stat bars, its name and its price.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace hf {

class GunVaribles : public Component {
public:
    int32_t fireRate = 0;
    int32_t damage = 0;
    int32_t firingCapacity = 0;
    std::string gun_name;
    int32_t price = 0;  // coins
};

}  // namespace hf
