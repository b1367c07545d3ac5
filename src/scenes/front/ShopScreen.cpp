/*
 * Builds the shop's panel once, with one card per hero and gun in the roster, and leaves the
 * choice of which cards show to a callback stored on the Shop component. Build creates the cards
 * in roster order and keeps them behind a shared pointer that the callback holds. On each run the
 * callback asks Shop::Offers what is still for sale, and LayOut shows, hides and moves the
 * existing cards to match, so a change of offers creates or destroys no widget. Build itself does
 * not run the callback.
 */
#include "scenes/front/ShopScreen.h"

#include <algorithm>
#include <memory>

#include "game/frontend/Menu.h"
#include "game/frontend/Shop.h"
#include "game/progression/Currency.h"
#include "game/progression/Heroes.h"
#include "game/progression/Inventory.h"
#include "game/progression/Roster.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"

namespace hf {
namespace {

using namespace front;

constexpr int kColumns = 4;
const Vector2 kCard{400.0f, 300.0f};
constexpr float kGap = 30.0f;

struct Card {
    Shop::Offer offer;
    Ref<GameObject> object;
};

const char* KindText(Shop::Kind kind) {
    switch (kind) {
        case Shop::Kind::Hero: return "HERO";
        case Shop::Kind::PrimaryGun: return "PRIMARY GUN";
        case Shop::Kind::SecondaryGun: return "SECONDARY GUN";
    }
    return "";
}

Card BuildCard(RectTransform& grid, Shop& shop, const Shop::Offer& offer, int n) {
    Image& card = Panel(grid, "Offer " + std::to_string(n), Color{0.12f, 0.16f, 0.26f, 0.96f}, kCard, {0.0f, 1.0f},
                        Vector2(0.0f));
    Label(card, "Kind", KindText(offer.kind), 26.0f, {0.5f, 1.0f}, {0.0f, -18.0f}, {360.0f, 36.0f}).color = kDim;
    Text& name = Label(card, "Name", offer.name, 40.0f, {0.5f, 1.0f}, {0.0f, -60.0f}, {370.0f, 56.0f});
    name.fontStyle = Text::FontStyle::Bold;
    Text& price = Label(card, "Price", Shop::PriceText(offer), 34.0f, {0.5f, 1.0f}, {0.0f, -126.0f}, {360.0f, 48.0f});
    price.color = offer.kind == Shop::Kind::Hero ? kGem : kGold;
    price.fontStyle = Text::FontStyle::Bold;
    // The offer is captured by value because callers pass loop locals and temporaries that are
    // gone by the time BUY is pressed. The Ref is tested in case the shop is gone by then.
    Ref<Shop> s(shop);
    ButtonAt(card, "Buy", "BUY", {240.0f, 84.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, Color{0.25f, 0.7f, 0.35f, 1.0f})
        .onClick.AddListener([s, offer] { if (s) s->Buy(offer); });
    return {offer, &card.gameObject()};
}

// Shows the cards still on sale, in reading order, centred on the grid.
void LayOut(const std::vector<Card>& cards, const std::vector<Shop::Offer>& onSale, RectTransform& grid, Text& empty) {
    const int count = static_cast<int>(onSale.size());
    const int columns = std::min(count, kColumns);
    // With two offers the row is 2 * 400 + 30 = 830 wide, so in the 1690 wide grid the cards start
    // at x = 430 and 860. The max keeps the gap term at zero when nothing is on sale.
    const float width = static_cast<float>(columns) * kCard.x + static_cast<float>(std::max(columns - 1, 0)) * kGap;
    int n = 0;
    for (const Card& c : cards) {
        if (!c.object) continue;
        // std::find compares whole offers, so those made in Build have to compare equal to those
        // of Shop::Offers, or their cards stay hidden.
        const bool shown = std::find(onSale.begin(), onSale.end(), c.offer) != onSale.end();
        c.object->SetActive(shown);
        if (!shown) continue;
        // n counts shown cards, so hidden ones leave no hole. The fifth shown card has n = 4 and
        // goes to column 0 of row 1, at y = -330.
        const float x = (grid.sizeDelta.x - width) * 0.5f + static_cast<float>(n % kColumns) * (kCard.x + kGap);
        const float y = -static_cast<float>(n / kColumns) * (kCard.y + kGap);
        c.object->GetComponent<RectTransform>()->anchoredPosition = {x, y};
        ++n;
    }
    empty.gameObject().SetActive(count == 0);
}

}  // namespace

Shop& ShopScreen::Build(RectTransform& root, Menu& menu, Currency& currency, Heroes& heroes, Inventory& inventory) {
    Image& screen = Screen(root, "Shop", kBackdrop);
    Label(screen, "Title", "SHOP", 64.0f, {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 80.0f}).fontStyle = Text::FontStyle::Bold;
    const float gridWidth = kColumns * kCard.x + (kColumns - 1) * kGap;
    // The height of 2 * 300 + 30 = 630 holds two rows, which is eight cards.
    RectTransform& grid =
        Place(UiBuilder::CreateRect(screen, "Offers", {gridWidth, 2.0f * kCard.y + kGap}), {0.5f, 0.5f}, {0.0f, -20.0f});
    Text& empty = Label(screen, "Empty", "YOU OWN EVERY HERO AND GUN", 44.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 70.0f});
    empty.color = kDim;
    Shop& shop = screen.gameObject().AddComponent<Shop>();
    shop.heroes = &heroes;
    shop.inventory = &inventory;
    shop.currency = &currency;
    shop.message_text = &Label(screen, "Message", "", 36.0f, {0.5f, 0.0f}, {0.0f, 150.0f}, {1400.0f, 56.0f});
    shop.message_text->color = kGold;
    // A card for everything the roster sells; the layout shows those not owned yet.
    auto cards = std::make_shared<std::vector<Card>>();
    int n = 0;
    const Roster& roster = Roster::Shared();
    for (size_t i = 0; i < roster.heroes.size(); ++i) {
        const Shop::Offer offer{Shop::Kind::Hero, static_cast<int32_t>(i), roster.heroes[i].name, roster.heroes[i].price};
        cards->push_back(BuildCard(grid, shop, offer, n++));
    }
    // The index restarts for each list, so it identifies a gun only together with its kind, while
    // n runs on and keeps the object names distinct.
    const auto guns = [&](const std::vector<RosterGun>& list, Shop::Kind kind) {
        for (size_t i = 0; i < list.size(); ++i) {
            cards->push_back(BuildCard(grid, shop, {kind, static_cast<int32_t>(i), list[i].gun_name, list[i].price}, n++));
        }
    };
    guns(roster.primary, Shop::Kind::PrimaryGun);
    guns(roster.secondary, Shop::Kind::SecondaryGun);
    Ref<RectTransform> g(grid);
    Ref<Text> e(empty);
    shop.layout = [cards, g, e] { if (g && e) LayOut(*cards, Shop::Offers(Roster::Shared()), *g, *e); };
    Ref<Menu> m(menu);
    ButtonAt(screen, "Back", "BACK", {300.0f, 96.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, UiBuilder::style().button)
        .onClick.AddListener([m] { if (m) m->CloseShop(); });
    return shop;
}

}  // namespace hf
