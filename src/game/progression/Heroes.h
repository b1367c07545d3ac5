#pragma once
// The hero screen: browse the heroes, buy one with gems, upgrade an owned one with coins up to
// level 10, and pick the hero the next match plays ("hero").
//
// Hero i is owned when "hero_<i>" holds heroKeys[i] (so a key of 0 is owned from the first
// launch); its level is "lData_<i>", 1 the first time it is shown. Stored values outside what
// the roster knows (a damaged store) show hero 0 or a level within 1..10, with a warning.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Currency;
class GameObject;
class HeroMenuTray;
class HeroVariables;
class Image;
class SelectedHeroPanel;
class Spec;
class Text;

class Heroes : public Component {
public:
    static constexpr int32_t kMaxLevel = 10;

    Ref<SelectedHeroPanel> selectedHeroPanel;
    // The menu's balance labels, refreshed after a purchase.
    std::function<void()> updateCurrencies;
    Ref<HeroMenuTray> tray;
    Ref<HeroVariables> data;
    Ref<Currency> currency;
    int32_t selectedHero = 0;
    int32_t index = 0;
    int32_t level = 1;
    std::vector<int32_t> heroKeys;
    int32_t buyPrice = 0;
    int32_t upgradePrice = 0;
    std::vector<int32_t> upgradePrices;
    Ref<Text> name_text, des_text, damage_stat, hp_stat, speed_stat, level_text, rarity_text;
    Ref<Text> buyPrice_text, upgradePrice_text;
    std::vector<std::string> rarityNames;
    Ref<GameObject> pickButton, upgradeButton, buyButton;
    Ref<Image> flagImage;
    std::vector<SpriteRef> flags;
    Color disableColor{0.85f, 0.25f, 0.25f, 1.0f};
    Color normalColor = Color::white;
    bool bought = false;
    bool picked = false;
    bool maxed = false;
    // Tells the player why a press did nothing (too few gems or coins, the top level) and what
    // a press did; cleared when another hero is shown.
    Ref<Text> message_text;
    // The stat bars of damage, hp and speed, set to the shown level's stats.
    std::vector<Ref<Spec>> specs;
    // After a purchase, an upgrade or a pick, for views of the roster (the hero cards).
    std::function<void()> onChanged;

    void Start() override { LoadHero(); }
    void LoadHero();
    void CheckHero(int index_);
    void UpdateData(HeroVariables& newData);
    void ActivateHero(int index_);
    void SelectedHeroDetails() { ActivateHero(selectedHero); }
    void ShowSelectedHero();
    void PickHero();
    void CheckBuyHero();
    void BuyHero();
    void CheckUpgradeHero();
    void UpgradeHero();

    bool Owned(int heroIndex) const;

private:
    void Show(int heroIndex);
    int32_t StoredLevel(int heroIndex);
    void ShowPrices(int32_t coins, int32_t gems);
    void Tell(const std::string& message);
};

}  // namespace hf
