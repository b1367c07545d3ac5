/*
 * Runs a two-tab gun browser over PlayerPrefs: stepping or switching tabs changes an index or the
 * mode, and UpdateGuns then redraws guns, stats, panels and price from them. Group() and Index()
 * resolve to the open tab, so the same methods serve both lists. Ownership and the equipped
 * indices live in the store, the latter mirrored in picked_primary and picked_secondary.
 * UpdateGuns blanks the message line, so a press that reports something writes its message
 * afterwards.
 */
#include "game/progression/Inventory.h"

#include <algorithm>

#include "game/audio/GameSounds.h"
#include "game/progression/Currency.h"
#include "game/progression/GunVaribles.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
// Hides the whole group before showing one gun, so the previous one cannot stay visible. An index
// outside the group, including 0 in an empty one, leaves everything hidden and returns an empty
// reference.
Ref<GameObject> ShowOnly(std::vector<Ref<GameObject>>& group, int32_t index) {
    for (const auto& gun : group) Show(gun, false);
    if (index < 0 || static_cast<size_t>(index) >= group.size()) return {};
    Show(group[static_cast<size_t>(index)], true);
    return group[static_cast<size_t>(index)];
}
}  // namespace

// Returns 0 for a bad index and also for an empty list, where no warning is logged, so callers
// must still check that entry 0 exists.
int32_t Inventory::Clamped(int32_t index, size_t count, const char* tab) {
    if (index >= 0 && static_cast<size_t>(index) < count) return index;
    if (count > 0) Log::Warning(std::string("Stored ") + tab + " gun " + std::to_string(index) + " is not in the list; showing the first");
    return 0;
}

void Inventory::Start() {
    primary_mode = true;
    primary_index = Clamped(PlayerPrefs::GetInt(prefs::primary), primaryGroup.size(), "primary");
    secondary_index = Clamped(PlayerPrefs::GetInt(prefs::secondary), secondaryGroup.size(), "secondary");
    // The picked values keep the raw stored numbers. With 9 stored for a list of 5, gun 0 is
    // displayed but picked_primary stays 9, so gun 0 is not labelled as equipped.
    picked_primary = PlayerPrefs::GetInt(prefs::primary);
    picked_secondary = PlayerPrefs::GetInt(prefs::secondary);
    UpdateGuns();
    UpdateCounter();
}

GunVaribles* Inventory::Shown() {
    const auto& group = Group();
    const int32_t i = Index();
    if (i < 0 || static_cast<size_t>(i) >= group.size() || !group[static_cast<size_t>(i)]) return nullptr;
    return group[static_cast<size_t>(i)]->GetComponent<GunVaribles>();
}

void Inventory::UpdateGuns() {
    SetText(message_text, "");
    primary = ShowOnly(primaryGroup, primary_index);
    secondary = ShowOnly(secondaryGroup, secondary_index);
    LoadVaribles();
    CheckBought();
    if (anim) {
        anim->SetBool("primary", primary_mode);
        anim->SetBool("secondary", !primary_mode);
    }
}

void Inventory::UpdateCounter() {
    const auto count = static_cast<int32_t>(Group().size());
    // The signed count matters: an empty list gives -1, raised to 0, where an unsigned size would
    // wrap. The label then reads "1/0".
    Index() = std::clamp(Index(), 0, std::max(count - 1, 0));
    SetText(item_number, std::to_string(Index() + 1) + "/" + std::to_string(count));
}

void Inventory::NextItem_() {
    // Stops at the last gun instead of wrapping round: with 5 guns, index 4 gives min(5, 4) = 4.
    Index() = std::min(Index() + 1, std::max(static_cast<int32_t>(Group().size()) - 1, 0));
    UpdateCounter();
    UpdateGuns();
}

void Inventory::PreviousItem_() {
    Index() = std::max(Index() - 1, 0);
    UpdateCounter();
    UpdateGuns();
}

void Inventory::PrimaryButton_() {
    // Each tab keeps its own index, so switching back returns to the gun last viewed there.
    primary_mode = true;
    UpdateGuns();
    UpdateCounter();
}

void Inventory::SecondaryButton_() {
    primary_mode = false;
    UpdateGuns();
    UpdateCounter();
}

void Inventory::EquipItem_() {
    // Only an owned gun can be equipped; the equip panel shows for owned guns alone.
    if (!bought) return;
    if (primary_mode) {
        PlayerPrefs::SetInt(prefs::primary, primary_index);
        picked_primary = primary_index;
    } else {
        PlayerPrefs::SetInt(prefs::secondary, secondary_index);
        picked_secondary = secondary_index;
    }
    CheckEquip();
    UpdateGuns();
    if (const GunVaribles* gun = Shown()) SetText(message_text, gun->gun_name + " equipped");
}

std::string Inventory::OwnershipKey() {
    return primary_mode ? prefs::PrimaryGunKey(primary_index) : prefs::SecondaryGunKey(secondary_index);
}

bool Inventory::Owns(bool primaryTab, int32_t index, int32_t price) {
    if (price == 0) return true;
    return PlayerPrefs::GetInt(primaryTab ? prefs::PrimaryGunKey(index) : prefs::SecondaryGunKey(index)) == 1;
}

void Inventory::CheckBought() {
    const GunVaribles* shown = Shown();
    // With no gun component to give a price, the stored mark alone decides.
    bought = shown ? Owns(primary_mode, Index(), shown->price) : PlayerPrefs::GetInt(OwnershipKey()) == 1;
    Show(equipPanel, bought);
    Show(buyPanel, !bought);
    if (bought) {
        CheckEquip();
    } else if (const GunVaribles* gun = Shown()) {
        SetText(price_text, std::to_string(gun->price));
        // Coins equal to the price stay white, matching the strict comparison in BuyItem_.
        if (price_text && currency) price_text->color = currency->coins < gun->price ? Color(0.85f, 0.25f, 0.25f, 1.0f) : Color::white;
    }
}

void Inventory::CheckEquip() {
    const bool equipped = primary_mode ? primary_index == picked_primary : secondary_index == picked_secondary;
    SetText(equip_button_text, equipped ? equipped_string : equip_string);
}

void Inventory::BuyItem_() {
    const GunVaribles* gun = Shown();
    if (!gun || bought || !currency) return;
    if (currency->coins < gun->price) {
        SetText(message_text, "Not enough coins: " + std::to_string(gun->price - currency->coins) + " more needed");
        GameSounds::Refuse();
        return;
    }
    {
        // The coins and the ownership are one save.
        PrefsTransaction purchase;
        currency->SaveCoins(currency->coins - gun->price);
        PlayerPrefs::SetInt(OwnershipKey(), 1);
    }
    if (updateCurrencies) updateCurrencies();
    // CheckBought reads the new mark from the store here and swaps the buy panel for the equip
    // panel, so this has to follow the write.
    UpdateGuns();
    SetText(message_text, gun->gun_name + " is yours");
    GameSounds::Purchase();
}

void Inventory::LoadVaribles() {
    const GunVaribles* gun = Shown();
    // Without a gun the fields and labels keep the values of the previous one.
    if (!gun) return;
    fireRate = gun->fireRate;
    damage = gun->damage;
    firingCapacity = gun->firingCapacity;
    SetText(gun_name, gun->gun_name);
    SetText(fireRate_text, std::to_string(fireRate));
    SetText(damage_text, std::to_string(damage));
    SetText(firingCapacity_text, std::to_string(firingCapacity));
    if (fireRate_slider) fireRate_slider->SetValue(static_cast<float>(fireRate));
    if (damage_slider) damage_slider->SetValue(static_cast<float>(damage));
    if (firingCapacity_slider) firingCapacity_slider->SetValue(static_cast<float>(firingCapacity));
}

}  // namespace hf
