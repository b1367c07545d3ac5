#pragma once
// Puts the menu's objects in their starting state: before its first frame it activates every
// object of `activatedObjects`, then deactivates every object of `deactivatedObjects`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class MenuOrganizer : public Component {
public:
    std::vector<Ref<GameObject>> activatedObjects;
    std::vector<Ref<GameObject>> deactivatedObjects;

    void Start() override { ResetList(); }
    void ResetList();
};

}  // namespace hf
