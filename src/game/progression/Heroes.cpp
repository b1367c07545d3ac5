/*
 * Runs the hero screen, where a hero is viewed, picked, bought with gems or upgraded with coins.
 * UpdateData fills the card and leaves index, level, bought, picked and the prices behind as
 * state. PickHero, CheckBuyHero and CheckUpgradeHero act on that state, so a card has to be filled
 * before they are called. The two Check methods test the price and tell the player the outcome,
 * while BuyHero and UpgradeHero save and then redraw through UpdateData. Ownership, level and the
 * chosen hero are read back from the preference store on each redraw.
 */
#include "game/progression/Heroes.h"

#include "game/audio/GameSounds.h"
#include "game/frontend/Spec.h"
#include "game/progression/Currency.h"
#include "game/progression/HeroMenuTray.h"
#include "game/progression/HeroVariables.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/SelectedHeroPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
// Members of Heroes must call this as hf::Show, because their own Show(int) hides the name.
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

// Owned means that the stored value equals the hero's entry in heroKeys, which BuyHero writes;
// another non-zero value does not count. An index outside the roster is simply not owned.
bool Heroes::Owned(int heroIndex) const {
    if (heroIndex < 0 || static_cast<size_t>(heroIndex) >= heroKeys.size()) return false;
    return PlayerPrefs::GetInt(prefs::HeroKey(heroIndex)) == heroKeys[static_cast<size_t>(heroIndex)];
}

void Heroes::Show(int heroIndex) {
    if (!tray) return;
    tray->UpdateHeroObject(heroIndex);
    tray->UpdateData(heroIndex);
}

void Heroes::LoadHero() {
    selectedHero = PlayerPrefs::GetInt(prefs::hero);
    // Hero 0 is the fallback, so it is shown without an ownership test; PickHero and
    // ShowSelectedHero make the same exception.
    if (selectedHero == 0) {
        Show(0);
    } else {
        CheckHero(selectedHero);
    }
}

void Heroes::CheckHero(int index_) {
    if (Owned(index_)) {
        // Shows selectedHero, not index_, so the caller must have set both to the same hero, as
        // LoadHero does.
        Show(selectedHero);
        return;
    }
    if (index_ < 0 || static_cast<size_t>(index_) >= heroKeys.size()) {
        Log::Warning("Stored hero " + std::to_string(index_) + " is not in the roster; showing hero 0");
    }
    // Only the member falls back to 0; the stored choice is not rewritten.
    selectedHero = 0;
    Show(0);
}

int32_t Heroes::StoredLevel(int heroIndex) {
    const std::string key = prefs::HeroLevelKey(heroIndex);
    int32_t stored = PlayerPrefs::GetInt(key);
    // A level of 0 stands for none yet and is replaced by 1 in the store. Levels out of range are
    // only shown differently: 14 shows as 10 and -3 as 1, with the key untouched.
    if (stored == 0) {
        stored = 1;
        PlayerPrefs::SetInt(key, 1);
    } else if (stored < 1 || stored > kMaxLevel) {
        Log::Warning("Stored level " + std::to_string(stored) + " of hero " + std::to_string(heroIndex) +
                     " is outside 1..10; it shows as " + std::to_string(stored < 1 ? 1 : kMaxLevel));
        stored = stored < 1 ? 1 : kMaxLevel;
    }
    return stored;
}

void Heroes::Tell(const std::string& message) { SetText(message_text, message); }

void Heroes::UpdateData(HeroVariables& newData) {
    // Compared before index is updated below, so redrawing the same hero keeps its message and
    // moving to another clears it.
    if (newData.index != index) Tell("");
    data = newData;
    const int32_t L = StoredLevel(newData.index);
    level = L;
    maxed = L == kMaxLevel;
    SetText(level_text, std::to_string(L));
    // A negative rarity counts as 0; one past the end of flags or rarityNames writes nothing
    // there.
    const size_t rarity = static_cast<size_t>(std::max(newData.rarity, 0));
    if (flagImage && rarity < flags.size()) flagImage->sprite = flags[rarity];
    if (rarity < rarityNames.size()) SetText(rarity_text, rarityNames[rarity]);
    SetText(name_text, newData.name);
    SetText(des_text, newData.des);
    SetText(damage_stat, std::to_string(newData.StatAt(0, L)));
    SetText(hp_stat, std::to_string(newData.StatAt(1, L)));
    SetText(speed_stat, std::to_string(newData.StatAt(2, L)));
    // The position in specs is the stat number: 0 damage, 1 hp, 2 speed.
    for (size_t i = 0; i < specs.size(); ++i) {
        if (!specs[i]) continue;
        specs[i]->specValue = newData.StatAt(static_cast<int>(i), L);
        specs[i]->UpdateSpecs();
    }
    index = newData.index;
    bought = Owned(index);
    if (bought) {
        // Entry L - 1 is the price of leaving level L, so level 3 uses entry 2. Past the end of
        // the list the price is 0.
        upgradePrice = static_cast<size_t>(L - 1) < upgradePrices.size() ? upgradePrices[static_cast<size_t>(L - 1)] : 0;
    } else {
        picked = false;
        buyPrice = newData.price;
    }
    // Has to follow the lines that set bought and the prices, since ShowPrices reads them.
    ShowPrices(currency ? currency->coins : 0, currency ? currency->gems : 0);
    selectedHero = PlayerPrefs::GetInt(prefs::hero);
    picked = selectedHero == newData.index && bought;
    hf::Show(buyButton, !bought);
    hf::Show(pickButton, !picked);
    hf::Show(upgradeButton, bought && !maxed);
}

// A balance equal to the price keeps normalColor, matching the strict comparisons in CheckBuyHero
// and CheckUpgradeHero.
void Heroes::ShowPrices(int32_t coins, int32_t gems) {
    if (bought && upgradePrice_text) {
        upgradePrice_text->color = coins < upgradePrice ? disableColor : normalColor;
        upgradePrice_text->text = std::to_string(upgradePrice);
    }
    if (!bought && buyPrice_text) {
        buyPrice_text->color = gems < buyPrice ? disableColor : normalColor;
        buyPrice_text->text = std::to_string(buyPrice);
    }
}

void Heroes::ActivateHero(int index_) { Show(index_); }

void Heroes::ShowSelectedHero() {
    selectedHero = PlayerPrefs::GetInt(prefs::hero);
    // A stored choice the player does not own turns the tray to hero 0, again without rewriting
    // the preference.
    if (tray && selectedHero != tray->activeHero) tray->UpdateHeroObject(Owned(selectedHero) || selectedHero == 0 ? selectedHero : 0);
}

void Heroes::PickHero() {
    // Only an owned hero can be picked; the pick button is hidden for the rest.
    if (!Owned(index) && index != 0) {
        if (data) Tell("Buy " + data->name + " first");
        return;
    }
    selectedHero = index;
    PlayerPrefs::SetInt(prefs::hero, index);
    if (selectedHeroPanel) selectedHeroPanel->UpdateIndex(index);
    hf::Show(pickButton, false);
    picked = true;
    if (data) Tell(data->name + " plays the next match");
    if (onChanged) onChanged();
}

void Heroes::CheckBuyHero() {
    // Leaving when the hero is already bought keeps a second press from charging again.
    if (!currency || bought) return;
    if (currency->gems < buyPrice) {
        Tell("Not enough gems: " + std::to_string(buyPrice - currency->gems) + " more needed");
        GameSounds::Refuse();
        return;
    }
    BuyHero();
    GameSounds::Purchase();
    if (data) Tell(data->name + " is yours");
}

// Does not compare the price with the balance; CheckBuyHero has to do that first. A negative index
// turns into a huge size_t and is refused along with those past the roster.
void Heroes::BuyHero() {
    if (!currency || static_cast<size_t>(index) >= heroKeys.size()) return;
    // The gems and the ownership are one save: a crash between them must not lose either.
    PrefsTransaction purchase;
    currency->SaveGems(currency->gems - buyPrice);
    if (updateCurrencies) updateCurrencies();
    PlayerPrefs::SetInt(prefs::HeroKey(index), heroKeys[static_cast<size_t>(index)]);
    purchase.Commit();
    // Redrawn after the ownership key is written, so Owned now succeeds and the card swaps the buy
    // button for the upgrade button.
    if (data) UpdateData(*data);
    if (onChanged) onChanged();
}

void Heroes::CheckUpgradeHero() {
    if (level == kMaxLevel) {
        Log::Error("no more upgrades");
        Tell("Top level reached");
        GameSounds::Refuse();
        return;
    }
    if (!currency || !bought) return;
    if (currency->coins < upgradePrice) {
        Tell("Not enough coins: " + std::to_string(upgradePrice - currency->coins) + " more needed");
        GameSounds::Refuse();
        return;
    }
    UpgradeHero();
    GameSounds::LevelUp();
    // UpgradeHero has already redrawn the card, so level and maxed are the new values: going up
    // from 9 tells "Level 10: the top level".
    Tell("Level " + std::to_string(level) + (maxed ? ": the top level" : ""));
}

void Heroes::UpgradeHero() {
    if (!currency || !data) return;
    PrefsTransaction purchase;
    currency->SaveCoins(currency->coins - upgradePrice);
    if (updateCurrencies) updateCurrencies();
    // Counts from the level shown, not the raw stored one: a stored -3 shows as 1 and becomes 2.
    PlayerPrefs::SetInt(prefs::HeroLevelKey(data->index), level + 1);
    purchase.Commit();
    UpdateData(*data);
    if (onChanged) onChanged();
}

}  // namespace hf
