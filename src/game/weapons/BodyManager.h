#pragma once
// Shows the body of the stored hero among `heroes` (menu and podium). Raising `update` makes it
// read the stored "hero" again in its next frame; Start raises it. A stored hero without a body
// or one the player does not own is logged and body 0 is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BodyManager : public Component {
public:
    static inline bool update = false;

    std::vector<Ref<GameObject>> heroes;

    void Start() override;
    void Update() override;
};

}  // namespace hf
