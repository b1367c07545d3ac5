/*
 * Builds the hero screen of the menu and the plate on the base screen that leads to it. Build
 * works in a fixed order: the roster cards, the Heroes component, its detail panel, and then Wire,
 * which ties Heroes to the menu, the currency and the models on the stage. The code here creates
 * widgets and hands them to components; later changes come back through Heroes::onChanged, which
 * repaints the cards. A hero is known by its index in the shared roster, so the lists of cards,
 * models, keys, portraits and names run in the same order.
 */
#include "scenes/front/HeroScreen.h"

#include <algorithm>
#include <array>

#include "game/frontend/Menu.h"
#include "game/frontend/Spec.h"
#include "game/progression/AllHeroes.h"
#include "game/progression/Currency.h"
#include "game/progression/HeroManager.h"
#include "game/progression/HeroMenu.h"
#include "game/progression/HeroMenuTray.h"
#include "game/progression/HeroVariables.h"
#include "game/progression/Heroes.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/progression/SelectedHeroPanel.h"
#include "platform/core/Core.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/front/MenuHero.h"
#include "scenes/front/MenuWidgets.h"

namespace hf {
namespace {

using namespace front;

constexpr float kTopBar = 130.0f;  // the balances stay in view above the screen
const Vector2 kCard{420.0f, 140.0f};
constexpr float kPanelWidth = 560.0f;

Color RarityColor(int rarity) {
    static const std::array<Color, 4> colors{{{0.75f, 0.78f, 0.82f, 1.0f},
                                              {0.4f, 0.7f, 1.0f, 1.0f},
                                              {0.78f, 0.5f, 1.0f, 1.0f},
                                              {1.0f, 0.78f, 0.25f, 1.0f}}};
    // Negative rarities count as 0 and those past the table wrap round: -2 gives the first colour,
    // 5 gives 5 % 4 = 1, the second.
    return colors[static_cast<size_t>(std::max(rarity, 0)) % colors.size()];
}

SpriteRef Flag(int rarity) {
    auto s = std::make_shared<Sprite>("Rarity " + std::to_string(rarity));
    // The corners lie in a unit square, with a notch cut into the middle of the y = 1 edge like
    // the tail of a ribbon.
    s->AddPolygon({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.7f}, {0.0f, 1.0f}}, RarityColor(rarity));
    return s;
}

Image& Dot(Component& parent, const char* name, const Color& color, float size, const Vector2& anchor, const Vector2& at) {
    Image& dot = UiBuilder::CreateImage(parent, name, color, Sprite::Circle(), {size, size});
    dot.raycastTarget = false;
    Place(*dot.rectTransform(), anchor, at);
    return dot;
}

// Finds the top of a stat bar's scale: the highest value a hero of the roster reaches at the top
// level, so that the bars of different heroes can be compared. `stat` is 0 for damage, 1 for
// health and otherwise speed; it also indexes upgradeIncrease, so it has to stay within that list.
int32_t MaxStat(const Roster& roster, int stat) {
    // Starting at 1 keeps the scale above zero even for an empty roster.
    int32_t best = 1;
    for (const RosterHero& h : roster.heroes) {
        const int32_t base = stat == 0 ? h.damage : (stat == 1 ? h.hp : h.speed);
        // Level 1 has the base value, hence one increase fewer than there are levels: with a top
        // level of 5, base 100 and increase 10 give 140.
        best = std::max(best, base + (Heroes::kMaxLevel - 1) * h.upgradeIncrease[static_cast<size_t>(stat)]);
    }
    return best;
}

// The roster's cards: a press opens that hero; the level and what the hero costs or whether it
// plays are refreshed after every purchase, upgrade and pick.
struct Cards {
    // Parallel lists: status[i] belongs to cards[i]. Refresh takes the hero from the card's own
    // index, not from the position in the list.
    std::vector<Ref<HeroMenu>> cards;
    std::vector<Ref<Text>> status;

    void Refresh(const Heroes& heroes) const {
        const int32_t picked = PlayerPrefs::GetInt(prefs::hero);
        for (size_t i = 0; i < cards.size(); ++i) {
            HeroMenu* card = cards[i].Get();
            if (!card) continue;
            const int32_t stored = PlayerPrefs::GetInt(prefs::HeroLevelKey(card->index));
            // A stored 0 is shown as level 1, and a value above the top level as the top level.
            card->level = std::clamp(stored, 1, Heroes::kMaxLevel);
            if (card->level_text) card->level_text->text = "LV " + std::to_string(card->level);
            Text* line = status[i].Get();
            if (!line) continue;
            const bool owned = heroes.Owned(card->index);
            // The pick counts only for an owned hero; one that is picked but not owned still shows
            // its price.
            if (owned && picked == card->index) {
                line->text = "PLAYING";
                line->color = kBuy;
            } else if (owned) {
                line->text = "OWNED";
                line->color = kDim;
            } else {
                line->text = std::to_string(Roster::Shared().heroes[static_cast<size_t>(card->index)].price) + " GEMS";
                line->color = kGem;
            }
        }
    }
};

void BuildCard(RectTransform& list, Menu& menu, int index, const RosterHero& hero, Cards& cards) {
    // The position stays at zero because the list's grid places the card, and the caption is empty
    // because the card gets its own labels below.
    Button& b = ButtonAt(list, "Hero " + std::to_string(index), "", kCard, {0.0f, 1.0f}, Vector2(0.0f), kPanelDark);
    // The listener checks this reference, so a press after the menu is gone does nothing.
    Ref<Menu> m(menu);
    b.onClick.AddListener([m, index] { if (m) m->OpenHeroIndex(index); });
    Image& face = UiBuilder::CreateImage(b, "Portrait", Color::white, HeroPortrait(index), {96.0f, 96.0f});
    face.raycastTarget = false;
    // The portrait ends at 18 + 96 = 114, which leaves 16 before the texts that start at 130.
    Place(*face.rectTransform(), {0.0f, 0.5f}, {18.0f, 0.0f});
    Text& name = Label(b, "Name", hero.name, 38.0f, {0.0f, 1.0f}, {130.0f, -16.0f}, {270.0f, 50.0f}, TextAnchor::MiddleLeft);
    name.fontStyle = Text::FontStyle::Bold;
    Label(b, "Rarity", Roster::Shared().rarityNames[static_cast<size_t>(hero.rarity)], 26.0f, {0.0f, 1.0f},
          {130.0f, -66.0f}, {170.0f, 36.0f}, TextAnchor::MiddleLeft)
        .color = RarityColor(hero.rarity);
    HeroMenu& card = b.gameObject().AddComponent<HeroMenu>();
    card.index = index;
    card.rarity = hero.rarity;
    card.level_text = &Label(b, "Level", "LV 1", 26.0f, {1.0f, 1.0f}, {-18.0f, -66.0f}, {110.0f, 36.0f}, TextAnchor::MiddleRight);
    card.levelCounter = &card.level_text->gameObject();
    Text& status = Label(b, "Status", "", 26.0f, {0.0f, 0.0f}, {130.0f, 12.0f}, {272.0f, 36.0f}, TextAnchor::MiddleLeft);
    status.fontStyle = Text::FontStyle::Bold;
    cards.cards.push_back(&card);
    cards.status.push_back(&status);
}

AllHeroes& BuildRoster(Image& screen, Menu& menu, Cards& cards) {
    Label(screen, "Title", "HEROES", 56.0f, {0.0f, 1.0f}, {40.0f, -10.0f}, {420.0f, 70.0f}, TextAnchor::MiddleLeft).fontStyle =
        Text::FontStyle::Bold;
    // The height holds four cards and the three gaps of 14 between them: 4 * 140 + 42 = 602.
    RectTransform& list = Place(UiBuilder::CreateRect(screen, "HeroList", {kCard.x, 4.0f * kCard.y + 42.0f}), {0.0f, 1.0f},
                                {40.0f, -165.0f});
    GridLayoutGroup& grid = list.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = kCard;
    grid.spacing = {0.0f, 14.0f};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    const Roster& roster = Roster::Shared();
    for (size_t i = 0; i < roster.heroes.size(); ++i) BuildCard(list, menu, static_cast<int>(i), roster.heroes[i], cards);
    AllHeroes& all = screen.gameObject().AddComponent<AllHeroes>();
    all.heroContainer = &list.gameObject();
    // One entry per sort button, with the AllHeroes method it calls. The buttons are 200 wide, so
    // starting at 40 and 250 leaves 10 between them.
    struct Sort { const char* name; const char* label; void (AllHeroes::*op)(); float x; };
    for (const Sort s : {Sort{"SortRarity", "RARITY", &AllHeroes::SortByRarity, 40.0f},
                         Sort{"SortLevel", "LEVEL", &AllHeroes::SortByLevel, 250.0f}}) {
        Button& b = ButtonAt(screen, s.name, s.label, {200.0f, 64.0f}, {0.0f, 1.0f}, {s.x, -90.0f}, UiBuilder::style().button);
        b.GetComponentInChildren<Text>()->fontSize = 28.0f;
        b.onClick.AddListener(all, s.op);
    }
    return all;
}

Button& PriceButton(Image& panel, const char* name, const char* label, const Color& color, const Color& currency,
                    Ref<Text>& price) {
    // Buy and Upgrade both land on this spot, so they read properly only while one of them is
    // active.
    Button& b = ButtonAt(panel, name, "", {kPanelWidth - 80.0f, 92.0f}, {0.5f, 0.0f}, {0.0f, 124.0f}, color);
    Label(b, "Label", label, 40.0f, {0.0f, 0.5f}, {30.0f, 0.0f}, {220.0f, 60.0f}, TextAnchor::MiddleLeft).fontStyle =
        Text::FontStyle::Bold;
    price = &Label(b, "Price", "0", 40.0f, {1.0f, 0.5f}, {-80.0f, 0.0f}, {200.0f, 60.0f}, TextAnchor::MiddleRight);
    price->fontStyle = Text::FontStyle::Bold;
    // Measured from the right edge, the icon covers 24 to 68 and the price ends at 80, which
    // leaves 12 between them.
    Dot(b, "Icon", currency, 44.0f, {1.0f, 0.5f}, {-24.0f, 0.0f});
    return b;
}

void BuildDetails(Image& screen, Heroes& heroes) {
    Image& panel = Panel(screen, "Details", kPanelDark, {kPanelWidth, 810.0f}, {1.0f, 1.0f}, {-40.0f, -10.0f});
    const float w = kPanelWidth - 80.0f;
    heroes.name_text = &Label(panel, "HeroName", "", 56.0f, {0.0f, 1.0f}, {40.0f, -24.0f}, {w, 70.0f}, TextAnchor::MiddleLeft);
    heroes.name_text->fontStyle = Text::FontStyle::Bold;
    // Starts with the flag of rarity 0; Wire later gives Heroes the flags of all rarities.
    Image& flag = UiBuilder::CreateImage(panel, "Flag", Color::white, Flag(0), {30.0f, 40.0f});
    flag.raycastTarget = false;
    Place(*flag.rectTransform(), {0.0f, 1.0f}, {40.0f, -104.0f});
    heroes.flagImage = &flag;
    heroes.rarity_text = &Label(panel, "HeroRarity", "", 30.0f, {0.0f, 1.0f}, {84.0f, -100.0f}, {220.0f, 48.0f}, TextAnchor::MiddleLeft);
    Label(panel, "LevelName", "LEVEL", 30.0f, {1.0f, 1.0f}, {-110.0f, -100.0f}, {120.0f, 48.0f}, TextAnchor::MiddleRight).color = kDim;
    heroes.level_text = &Label(panel, "HeroLevel", "1", 40.0f, {1.0f, 1.0f}, {-40.0f, -96.0f}, {70.0f, 52.0f}, TextAnchor::MiddleRight);
    heroes.level_text->fontStyle = Text::FontStyle::Bold;
    heroes.des_text = &Label(panel, "HeroText", "", 28.0f, {0.0f, 1.0f}, {40.0f, -160.0f}, {w, 110.0f}, TextAnchor::UpperLeft);
    heroes.des_text->color = kDim;
    const Roster& roster = Roster::Shared();
    const std::array<const char*, 3> stats{"DAMAGE", "HEALTH", "SPEED"};
    // The order matters twice: i is the stat number MaxStat expects, and the value texts below are
    // taken from specs by position. The rows sit at -290, -378 and -466.
    for (int i = 0; i < 3; ++i) {
        Spec& spec = StatBar(panel, std::string("Stat ") + stats[static_cast<size_t>(i)], stats[static_cast<size_t>(i)], w,
                             40.0f, -290.0f - 88.0f * static_cast<float>(i), MaxStat(roster, i));
        heroes.specs.push_back(&spec);
    }
    heroes.damage_stat = heroes.specs[0]->valueText;
    heroes.hp_stat = heroes.specs[1]->valueText;
    heroes.speed_stat = heroes.specs[2]->valueText;
    heroes.message_text = &Label(panel, "HeroMessage", "", 28.0f, {0.5f, 0.0f}, {0.0f, 226.0f}, {w, 44.0f});
    heroes.message_text->color = kGold;
    // From the foot of the panel up, Select covers 24 to 116, Buy or Upgrade 124 to 216, and the
    // message starts at 226.
    Button& buy = PriceButton(panel, "Buy", "BUY", kBuy, kGem, heroes.buyPrice_text);
    buy.onClick.AddListener(heroes, &Heroes::CheckBuyHero);
    heroes.buyButton = &buy.gameObject();
    Button& upgrade = PriceButton(panel, "Upgrade", "UPGRADE", kAction, kGold, heroes.upgradePrice_text);
    upgrade.onClick.AddListener(heroes, &Heroes::CheckUpgradeHero);
    heroes.upgradeButton = &upgrade.gameObject();
    // Under the select button: what shows once the hero on display is the one that plays.
    Label(panel, "InPlay", "PLAYS THE NEXT MATCH", 32.0f, {0.5f, 0.0f}, {0.0f, 24.0f}, {w, 92.0f}).color = kBuy;
    Button& pick = ButtonAt(panel, "Select", "SELECT", {w, 92.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, kGold);
    pick.GetComponentInChildren<Text>()->color = Color{0.1f, 0.1f, 0.12f, 1.0f};
    pick.GetComponentInChildren<Text>()->fontStyle = Text::FontStyle::Bold;
    pick.onClick.AddListener(heroes, &Heroes::PickHero);
    heroes.pickButton = &pick.gameObject();
}

void Wire(Heroes& heroes, Menu& menu, Currency& currency, const std::vector<Ref<GameObject>>& models) {
    const Roster& roster = Roster::Shared();
    // The tray goes on the parent of the first model, so `models` must hold at least one live
    // model that has a parent.
    HeroMenuTray& tray = models.front()->transform().parent()->gameObject().AddComponent<HeroMenuTray>();
    // The stage's models turn by their own animator.
    tray.turnSpeed = 0.0f;
    tray.manager = &heroes;
    // Stops at the shorter list, so that index i names the same hero in the tray, the keys and the
    // roster.
    for (size_t i = 0; i < roster.heroes.size() && i < models.size(); ++i) {
        models[i]->AddComponent<HeroVariables>().Fill(static_cast<int32_t>(i), roster.heroes[i]);
        tray.heroes.push_back(models[i]);
        heroes.heroKeys.push_back(roster.heroes[i].key);
    }
    heroes.tray = &tray;
    heroes.currency = &currency;
    heroes.upgradePrices = roster.upgradePrices;
    heroes.rarityNames = roster.rarityNames;
    // Flags are added in the order of the rarity names, so one rarity number picks both.
    for (size_t r = 0; r < roster.rarityNames.size(); ++r) heroes.flags.push_back(Flag(static_cast<int>(r)));
    heroes.disableColor = kRefused;
    Ref<Menu> m(menu);
    heroes.updateCurrencies = [m] { if (m) m->UpdateCurrencies(); };
    menu.heroes = &heroes;
}

}  // namespace

Heroes& HeroScreen::Build(RectTransform& root, Menu& menu, Currency& currency, const std::vector<Ref<GameObject>>& models) {
    Image& screen = Screen(root, "Heroes", Color{0.04f, 0.06f, 0.1f, 0.35f});
    screen.rectTransform()->SetOffsetMax({0.0f, -kTopBar});
    screen.gameObject().AddComponent<HeroManager>();
    // Shared with the onChanged callback, which keeps the card list alive after Build returns.
    auto cards = std::make_shared<Cards>();
    BuildRoster(screen, menu, *cards);
    Heroes& heroes = screen.gameObject().AddComponent<Heroes>();
    BuildDetails(screen, heroes);
    Wire(heroes, menu, currency, models);
    Ref<Heroes> h(heroes);
    heroes.onChanged = [cards, h] { if (h) cards->Refresh(*h); };
    // Gives the cards their first state without waiting for a change; until this call the status
    // lines are empty.
    cards->Refresh(heroes);
    ButtonAt(screen, "Back", "BACK", {300.0f, 96.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, Color{0.16f, 0.22f, 0.36f, 0.95f})
        .onClick.AddListener(menu, &Menu::CloseHeroes);
    return heroes;
}

// Builds the plate that names the picked hero and opens its details. It needs nothing from Build,
// and leaves the menu a SelectedHeroPanel that holds the portraits and names of the whole roster.
void HeroScreen::BuildPickedHero(Image& base, Menu& menu) {
    Button& plate = ButtonAt(base, "PickedHero", "", {440.0f, 100.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, kPanelDark);
    plate.onClick.AddListener(menu, &Menu::HeroDetails);
    Image& face = UiBuilder::CreateImage(plate, "Portrait", Color::white, HeroPortrait(0), {76.0f, 76.0f});
    face.raycastTarget = false;
    Place(*face.rectTransform(), {0.0f, 0.5f}, {14.0f, 0.0f});
    SelectedHeroPanel& panel = plate.gameObject().AddComponent<SelectedHeroPanel>();
    panel.renderer = &face;
    panel.name_text = &Label(plate, "HeroName", "", 40.0f, {0.0f, 1.0f}, {104.0f, -8.0f}, {320.0f, 52.0f}, TextAnchor::MiddleLeft);
    panel.name_text->fontStyle = Text::FontStyle::Bold;
    Label(plate, "Hint", "HERO  >", 24.0f, {0.0f, 0.0f}, {104.0f, 8.0f}, {320.0f, 34.0f}, TextAnchor::MiddleLeft).color = kDim;
    const Roster& roster = Roster::Shared();
    // Portraits and names are added side by side, so one roster index finds both.
    for (size_t i = 0; i < roster.heroes.size(); ++i) {
        panel.images.push_back(HeroPortrait(static_cast<int>(i)));
        panel.name.push_back(roster.heroes[i].name);
    }
    menu.selectedPanel = &panel;
}

}  // namespace hf
