#pragma once
// The menu's gun inventory ("Inventory"): the guns of content/roster.json as models on the gun
// rack the menu camera moves to, one of each tab shown, and a panel with the PRIMARY and
// SECONDARY tabs, the gun's name, place in its list and stat bars, and BUY (its coins) or EQUIP.
// The equipped primary gun is what the hero carries into the next match.
namespace hf {

class Currency;
class GameObject;
class Inventory;
class Menu;
class RectTransform;

class InventoryScreen {
public:
    // `rack`: the stage's gun rack, where the gun models stand.
    static Inventory& Build(RectTransform& root, Menu& menu, Currency& currency, GameObject& rack);
};

}  // namespace hf
