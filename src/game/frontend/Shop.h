#pragma once
// The menu's storefront: every hero and gun the player does not own yet, with its price (gems
// for a hero, coins for a gun). A purchase goes through the hero screen's or the inventory's
// own buy, so the price and the ownership are the same one commit either way; the shop then
// tells what happened and asks its view to lay the remaining offers out again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Currency;
class Heroes;
class Inventory;
class Text;
struct Roster;

class Shop : public Component {
public:
    enum class Kind { Hero, PrimaryGun, SecondaryGun };
    struct Offer {
        Kind kind = Kind::Hero;
        int32_t index = 0;
        std::string name;
        int32_t price = 0;  // gems for a hero, coins for a gun
        bool operator==(const Offer&) const = default;
    };

    Ref<Heroes> heroes;
    Ref<Inventory> inventory;
    Ref<Currency> currency;
    Ref<Text> message_text;
    // Lays the offers out: when the shop shows and after each purchase.
    std::function<void()> layout;

    void OnEnable() override;

    // What is not owned yet, heroes first, then the primary and the secondary guns.
    static std::vector<Offer> Offers(const Roster& roster);
    // "120 GEMS" or "300 COINS".
    static std::string PriceText(const Offer& offer);

    // Buys `offer`; true when it is owned afterwards. Too few gems or coins buy nothing and
    // say how many more are needed.
    bool Buy(const Offer& offer);

private:
    bool BuyHero(const Offer& offer);
    bool BuyGun(const Offer& offer);
    void Tell(const std::string& message);
};

}  // namespace hf
