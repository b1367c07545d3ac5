/*
 * Lists what the player can still buy and carries out purchases through the hero screen or the
 * inventory. Buy branches on the offer's kind; each branch selects the item on that component,
 * triggers its buy, then checks ownership afresh to decide the result and the message. The layout
 * callback runs on enable and after a successful purchase.
 */
#include "game/frontend/Shop.h"

#include "game/progression/Currency.h"
#include "game/progression/Heroes.h"
#include "game/progression/Inventory.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {
void AddGuns(std::vector<Shop::Offer>& out, const std::vector<RosterGun>& guns, bool primaryTab) {
    for (size_t i = 0; i < guns.size(); ++i) {
        // The index is the roster position, not the place in the result: with gun 1 owned, guns 0
        // and 2 keep indexes 0 and 2, which BuyGun needs to select them.
        const auto index = static_cast<int32_t>(i);
        if (Inventory::Owns(primaryTab, index, guns[i].price)) continue;
        out.push_back({primaryTab ? Shop::Kind::PrimaryGun : Shop::Kind::SecondaryGun, index, guns[i].gun_name,
                       guns[i].price});
    }
}
}  // namespace

std::vector<Shop::Offer> Shop::Offers(const Roster& roster) {
    std::vector<Offer> out;
    for (size_t i = 0; i < roster.heroes.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (Roster::OwnsHero(index)) continue;
        out.push_back({Kind::Hero, index, roster.heroes[i].name, roster.heroes[i].price});
    }
    AddGuns(out, roster.primary, true);
    AddGuns(out, roster.secondary, false);
    return out;
}

std::string Shop::PriceText(const Offer& offer) {
    return std::to_string(offer.price) + (offer.kind == Kind::Hero ? " GEMS" : " COINS");
}

void Shop::OnEnable() {
    // A purchase on the hero or gun screen may have taken an offer away since the last visit.
    Tell("");
    if (layout) layout();
}

bool Shop::Buy(const Offer& offer) {
    const bool owned = offer.kind == Kind::Hero ? BuyHero(offer) : BuyGun(offer);
    // Comes last: `offer` is not read after this call, so the callback may rebuild the list that
    // holds it.
    if (owned && layout) layout();
    return owned;
}

bool Shop::BuyHero(const Offer& offer) {
    if (!heroes || !currency) {
        Log::Error("Shop has no hero screen or Currency: nothing is bought");
        return false;
    }
    // The hero screen buys the hero it shows; the stage goes back to the picked hero after.
    heroes->ActivateHero(offer.index);
    // Read after ActivateHero, so the price is the shown hero's, and before CheckBuyHero can spend
    // gems. 100 gems against a price of 120 leave 20 missing.
    const bool enough = currency->gems >= heroes->buyPrice;
    const int32_t missing = heroes->buyPrice - currency->gems;
    heroes->CheckBuyHero();
    heroes->ShowSelectedHero();
    const bool owned = heroes->Owned(offer.index);
    Tell(owned ? offer.name + " is yours"
               : enough ? "Could not buy " + offer.name : "Not enough gems: " + std::to_string(missing) + " more needed");
    return owned;
}

bool Shop::BuyGun(const Offer& offer) {
    if (!inventory || !currency) {
        Log::Error("Shop has no inventory or Currency: nothing is bought");
        return false;
    }
    const bool primaryTab = offer.kind == Kind::PrimaryGun;
    // Taken before the purchase can change the coins: price 300 with 250 coins gives 50. Zero or
    // below means the coins sufficed, so a failure reads "Could not buy".
    const int32_t missing = offer.price - currency->coins;
    // The inventory buys the gun it shows: show this one on its tab first.
    inventory->primary_mode = primaryTab;
    (primaryTab ? inventory->primary_index : inventory->secondary_index) = offer.index;
    inventory->UpdateGuns();
    inventory->BuyItem_();
    const bool owned = Inventory::Owns(primaryTab, offer.index, offer.price);
    Tell(owned ? offer.name + " is yours"
               : missing > 0 ? "Not enough coins: " + std::to_string(missing) + " more needed" : "Could not buy " + offer.name);
    return owned;
}

void Shop::Tell(const std::string& message) {
    if (message_text) message_text->text = message;
}

}  // namespace hf
