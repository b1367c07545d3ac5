#pragma once
// The gun inventory of the menu: two tabs (primary, secondary) showing one gun at a time with
// its name and three stats, stepping through each list, buying a gun with coins and equipping
// an owned one ("primary" / "secondary"). A gun is owned when "primary_gun_<i>" or
// "secondary_gun_<i>" is 1, or when its price is 0 (the gun a player starts with); buying
// writes 1. Stored indices outside a list (a damaged store) show its first gun.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Animator;
class Currency;
class GameObject;
class GunVaribles;
class Slider;
class Text;

class Inventory : public Component {
public:
    bool primary_mode = true;
    bool bought = false;
    Ref<GameObject> primaryGroupObject, secondaryGroupObject;
    std::vector<Ref<GameObject>> primaryGroup, secondaryGroup;
    int32_t primary_index = 0;
    int32_t secondary_index = 0;
    Ref<Text> gun_name, item_number, equip_button_text, fireRate_text, damage_text, firingCapacity_text;
    Ref<Text> price_text;  // the price of a gun not owned
    Ref<Slider> fireRate_slider, damage_slider, firingCapacity_slider;
    Ref<GameObject> primary, secondary;
    int32_t fireRate = 0, damage = 0, firingCapacity = 0;
    int32_t picked_primary = 0, picked_secondary = 0;
    Ref<Animator> anim;
    Ref<GameObject> buyPanel, equipPanel;
    std::string equipped_string = "EQUIPPED";
    std::string equip_string = "EQUIP";
    std::string buy_string = "BUY";
    Ref<Currency> currency;
    std::function<void()> updateCurrencies;  // the menu's balance labels
    Ref<Text> message_text;  // why a buy did nothing, what a press did

    // Gun `index` of a tab is owned (price 0, or bought).
    static bool Owns(bool primaryTab, int32_t index, int32_t price);

    void Start() override;
    void UpdateGuns();
    void UpdateCounter();
    void NextItem_();
    void PreviousItem_();
    void PrimaryButton_();
    void SecondaryButton_();
    void EquipItem_();
    void CheckBought();
    void CheckEquip();
    // Buys the gun on display when the coins reach its price: spends them, writes ownership 1.
    void BuyItem_();
    void LoadVaribles();

private:
    std::vector<Ref<GameObject>>& Group() { return primary_mode ? primaryGroup : secondaryGroup; }
    int32_t& Index() { return primary_mode ? primary_index : secondary_index; }
    GunVaribles* Shown();
    std::string OwnershipKey();
    static int32_t Clamped(int32_t index, size_t count, const char* tab);
};

}  // namespace hf
