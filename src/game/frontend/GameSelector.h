#pragma once
// The mode screen's choice: the chosen mode index (kept in "game_mode"), its icon, name, map
// and description, and, when the search starts, the scene and mode the match-found panel
// loads. Index 6 is the random button: the search draws one of 0, 1, 2, 3 and 5 (never the
// locked 4) and "game_mode" keeps 6.
//
// All lists are indexed by mode index. A stored index without a button (an edited store) is
// logged and mode 0 is shown and chosen. A mode whose map button is still locked by level is
// never started: a stored one gives way to mode 0, and the random draw takes another mode.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class GameLoader;
class Image;
class MapButton;
class ModeButton;
class Text;

class GameSelector : public Component {
public:
    static constexpr int32_t kRandomIndex = 6;

    std::vector<SpriteRef> icons;
    std::vector<std::string> names, descriptions, maps;
    Ref<Image> mode_icon;
    Ref<Text> name, description, header, map;
    std::vector<Ref<ModeButton>> modes;
    std::vector<std::string> scenes;
    Ref<GameObject> loadingMenu;
    Ref<GameLoader> loader;
    int32_t index = 0;
    // The map of each mode index (empty where a mode has no level lock).
    std::vector<Ref<MapButton>> mapButtons;

    void Start() override;

    void UpdateButtons();
    void UpdateUI();
    void StartLookingMatch();

    // One of 0, 1, 2, 3 and 5, each with probability 1/5, from the engine's generator.
    static int32_t DrawRandomMode();
    // The player's level is below the unlock level of mode `mode`'s map.
    bool MapLocked(int32_t mode) const;

private:
    bool IndexHasButton() const;
};

}  // namespace hf
