#pragma once
// Shows the chosen mode's texts on a panel of its own: when `enabled`, the mode picks the
// mode, map, description and player texts (the mode stored in "game_mode", or `mode` when the
// scene has drawn one for the random button); otherwise the four fixed texts show.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;

class StartPanel : public Component {
public:
    Ref<Text> gameMode_text, map_text, description_text, players_text;
    std::vector<std::string> gameModes, maps, descriptions, players;
    bool enabled = true;
    int mode = -1;  // below 0: the stored "game_mode"
    std::string modeString, desString, playerString, mapString;

    void Start() override;
};

}  // namespace hf
