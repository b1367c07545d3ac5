#pragma once
// The menu's "Shop" screen: a card for every hero and gun on sale (the Shop's offers), each
// with its price and a BUY button, laid out in an even grid of the offers still on sale.
namespace hf {

class Currency;
class Heroes;
class Inventory;
class Menu;
class RectTransform;
class Shop;

class ShopScreen {
public:
    static Shop& Build(RectTransform& root, Menu& menu, Currency& currency, Heroes& heroes, Inventory& inventory);
};

}  // namespace hf
