#pragma once
// Names the mode of a map variation scene: before its first frame it copies its flags into the
// match controller and runs the controller's match set-up. `zombie` has no rules yet.
//
// It opens the match in the event log: game time zero, then "match_start" with the mode, its
// front-end index, the map, the seed and the stored hero, before the set-up spawns anyone.
#include <string>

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
    // Scene values for the event log: the map's name and the mode index that starts this scene.
    std::string map;
    int modeIndex = 0;

    // "tdm", "demolition", "deathmatch", "train", "zombie" or "none", as the summary names them.
    const char* modeName() const;

    // Copies the four mode flags into the controller, then ActivatePanel().
    void UpdateGame();

    void Start() override;
};

}  // namespace hf
