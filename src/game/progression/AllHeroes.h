#pragma once
// The hero list of the menu: its cards, sorted on demand by level, wins or rarity (stable, so
// equal cards keep their order), laid out in that order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class GameObject;
class HeroMenu;

class AllHeroes : public Component {
public:
    Ref<GameObject> heroContainer;
    std::vector<HeroMenu*> heroes;

    void Start() override;
    void SortByLevel();
    void SortByWinCount();
    void SortByRarity();
    void UpdateUI();
};

}  // namespace hf
