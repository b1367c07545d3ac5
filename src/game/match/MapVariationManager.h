#pragma once
// Names the mode of a map variation scene: before its first frame it copies its flags into the
// match controller and runs the controller's match set-up. `zombie` has no rules yet.
#include "platform/core/Component.h"

namespace hf {

class GameController;

class MapVariationManager : public Component {
public:
    GameController* controller = nullptr;
    bool tdm = false;
    bool demolition = false;
    bool train = false;
    bool deathmatch = false;
    bool zombie = false;

    // Copies the four mode flags into the controller, then ActivatePanel().
    void UpdateGame();

    void Start() override;
};

}  // namespace hf
