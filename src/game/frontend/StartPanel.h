#pragma once
// Shows the chosen mode's texts on a panel of its own: when `enabled`, the mode stored in
// "game_mode" picks the mode, description and player texts and "map_index" the map name;
// otherwise the four fixed texts show.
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
    std::string modeString, desString, playerString, mapString;

    void Start() override;
};

}  // namespace hf
