#pragma once
// What the gun inventory shows of one gun.
#include <string>

namespace hf {

struct GunVaribles {
    int fireRate = 0;
    int damage = 0;
    int firingCapacity = 0;
    std::string gun_name;
};

}  // namespace hf
