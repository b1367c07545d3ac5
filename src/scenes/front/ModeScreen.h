#pragma once
// The menu's mode screen ("Modes": a button per mode index, 4 locked as coming soon, the
// chosen mode's icon and texts, find match / lobby / back) and its match-found panel
// ("MatchFound": mode, map, players and the load bar), wired to a GameSelector and a
// GameLoader from the mode table in content/.
namespace hf {

class GameSelector;
class Menu;
class RectTransform;

class ModeScreen {
public:
    static GameSelector& Build(RectTransform& root, Menu& menu);
};

}  // namespace hf
