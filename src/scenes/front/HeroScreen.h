#pragma once
// The menu's hero screen ("Heroes"): the roster as cards on the left (sortable by rarity and by
// level), the browsed hero on the stage's turntable in the middle, and on the right its name,
// rarity, level, stat bars, text, price and the BUY / UPGRADE / SELECT buttons with a line
// that says what a press did or why it did nothing. Also the picked hero's name plate on the
// menu's base screen, which opens the screen on that hero. From content/roster.json.
#include <vector>

#include "platform/core/GameObject.h"

namespace hf {

class Currency;
class Heroes;
class Image;
class Menu;
class RectTransform;

class HeroScreen {
public:
    // `models`: the stage's hero models in hero-index order (they become the turntable).
    static Heroes& Build(RectTransform& root, Menu& menu, Currency& currency, const std::vector<Ref<GameObject>>& models);
    // The picked hero's plate on the base screen `base`.
    static void BuildPickedHero(Image& base, Menu& menu);
};

}  // namespace hf
