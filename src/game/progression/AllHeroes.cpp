/*
 * Gathers the hero cards under a container and reorders them on screen by one of their keys,
 * lowest first. Start fills `heroes`; a sort rearranges that list in place and calls UpdateUI,
 * which copies the order to the sibling indices. Sorts build on the current order, so sorting by
 * level and then by rarity leaves cards of equal rarity in level order.
 */
#include "game/progression/AllHeroes.h"

#include <algorithm>

#include "game/progression/HeroMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hf {

void AllHeroes::Start() {
    heroes.clear();
    if (!heroContainer) return;
    for (Transform* child : heroContainer->transform().children()) {
        // Cards that are inactive now stay out of the list until Start runs again.
        if (!child->gameObject().activeSelf()) continue;
        if (auto* card = child->gameObject().GetComponent<HeroMenu>()) heroes.push_back(card);
    }
}

void AllHeroes::SortByLevel() {
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroMenu* a, const HeroMenu* b) { return a->level < b->level; });
    UpdateUI();
}

void AllHeroes::SortByWinCount() {
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroMenu* a, const HeroMenu* b) { return a->winCount < b->winCount; });
    UpdateUI();
}

void AllHeroes::SortByRarity() {
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroMenu* a, const HeroMenu* b) { return a->rarity < b->rarity; });
    UpdateUI();
}

void AllHeroes::UpdateUI() {
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

}  // namespace hf
