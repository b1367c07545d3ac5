/*
 * Builds the gun screen in two places at once: the gun models on the 3D rack and the panel of
 * tabs, texts and buttons on the canvas. An Inventory component on the rack joins them; the
 * builders fill its groups and widget pointers, and the buttons call its methods. The order in
 * Build matters: Inventory has to exist before the guns and buttons are tied to it, and the
 * panel's animator before GunInventoryGroup can share it. Changes of coins and the way back go out
 * through callbacks to the menu.
 */
#include "scenes/front/InventoryScreen.h"

#include <array>

#include "game/frontend/Menu.h"
#include "game/frontend/Spec.h"
#include "game/progression/Currency.h"
#include "game/progression/GunInventoryGroup.h"
#include "game/progression/GunVaribles.h"
#include "game/progression/Inventory.h"
#include "game/progression/Roster.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/front/MenuWidgets.h"

namespace hf {
namespace {

using namespace front;

constexpr float kTopBar = 130.0f;
constexpr float kPanelWidth = 560.0f;
// Top of the scale for the three stat bars, used both when they are built and as their sliders'
// maximum.
constexpr int32_t kStatMax = 100;

// The two tabs' highlights, presented by the animator's "primary" and "secondary" bools.
std::shared_ptr<const AnimatorController> TabController() {
    // The "primary" bool starts true to match the first state. Whoever switches tabs must clear
    // one bool when setting the other: with both true, each state has a transition out and the
    // highlight would swing back and forth.
    static const auto controller = AnimatorController::Builder()
        .Bool("primary", true).Bool("secondary")
        .State("primary", 0.1f).Loop().Show("PrimaryTab/On").Hide("SecondaryTab/On")
        .State("secondary", 0.1f).Loop().Show("SecondaryTab/On").Hide("PrimaryTab/On")
        .Transition("primary", "secondary").OnBool("secondary", true)
        .Transition("secondary", "primary").OnBool("primary", true)
        .Build();
    return controller;
}

// Adds one coloured box as a child of `parent`, so position and size are in the model's own units
// and follow its scale.
void Solid(GameObject& parent, const char* name, const Vector3& at, const Vector3& size, const Color& color) {
    GameObject& part = parent.scene().CreateGameObject(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    part.AddComponent<MeshRenderer>(Mesh::Box(size), Material::Create(color));
}

// A gun seen from the side, its barrel pointing left: longer and heavier for more damage and
// capacity, so the rack tells the guns apart at a glance.
GameObject& GunModel(GameObject& rack, const std::string& name, const RosterGun& gun, const Vector3& at, float scale, int variant) {
    // Light enough to read against the rack's pegboard under its lamp.
    static const std::array<Color, 4> bodies{{{0.42f, 0.45f, 0.5f, 1.0f},
                                              {0.5f, 0.56f, 0.4f, 1.0f},
                                              {0.62f, 0.46f, 0.3f, 1.0f},
                                              {0.42f, 0.47f, 0.64f, 1.0f}}};
    // The index wraps round the four colours, so a fifth gun (variant 4) gets the first colour
    // again.
    const Color body = bodies[static_cast<size_t>(variant) % bodies.size()];
    const Color dark{0.2f, 0.21f, 0.24f, 1.0f};
    GameObject& model = rack.scene().CreateGameObject(name, &rack.transform());
    model.transform().SetLocalPosition(at);
    model.transform().SetLocalScale(Vector3(scale));
    // Damage sets the body's length and fire rate the barrel's. With 50 for both, the body is 0.9
    // long and the barrel 0.5.
    const float length = 0.6f + 0.006f * static_cast<float>(gun.damage);
    const float barrel = 0.3f + 0.004f * static_cast<float>(gun.fireRate);
    Solid(model, "Body", {0.0f, 0.0f, 0.0f}, {length, 0.16f, 0.1f}, body);
    // Half the sum of both lengths puts the barrel's end against the body's. With a body of 0.9
    // and a barrel of 0.5 its centre is at -0.7, so it runs from -0.95 to -0.45, where the body
    // begins.
    Solid(model, "Barrel", {-(length + barrel) * 0.5f, 0.03f, 0.0f}, {barrel, 0.05f, 0.05f}, dark);
    Solid(model, "Grip", {length * 0.22f, -0.15f, 0.0f}, {0.09f, 0.22f, 0.08f}, dark);
    // The centre drops by half of what the height gains, so the top stays at -0.04, inside the
    // body, and the magazine grows downwards. A capacity of 30 gives a height of 0.21 centred at
    // -0.145, reaching down to -0.25.
    Solid(model, "Magazine", {-length * 0.08f, -0.1f - 0.0015f * static_cast<float>(gun.firingCapacity), 0.0f},
          {0.08f, 0.12f + 0.003f * static_cast<float>(gun.firingCapacity), 0.07f}, dark);
    Solid(model, "Stock", {length * 0.5f + 0.12f, -0.02f, 0.0f}, {0.24f, 0.12f, 0.08f}, body);
    Solid(model, "Sight", {0.0f, 0.11f, 0.0f}, {0.14f, 0.05f, 0.05f}, dark);
    return model;
}

// Makes one model per roster gun and copies its figures into a GunVaribles component. The models
// go into the groups in roster order, so a group index is also the roster index. An empty list
// leaves its group empty.
void BuildGuns(GameObject& rack, Inventory& inv) {
    const Roster& roster = Roster::Shared();
    auto add = [&](const std::vector<RosterGun>& list, std::vector<Ref<GameObject>>& group, const char* tab,
                   const Vector3& at, float scale) {
        for (size_t i = 0; i < list.size(); ++i) {
            GameObject& model = GunModel(rack, std::string(tab) + " gun " + std::to_string(i), list[i], at, scale, static_cast<int>(i));
            auto& v = model.AddComponent<GunVaribles>();
            v.gun_name = list[i].gun_name;
            v.fireRate = list[i].fireRate;
            v.damage = list[i].damage;
            v.firingCapacity = list[i].firingCapacity;
            v.price = list[i].price;
            group.push_back(model);
        }
    };
    // The guns of one tab all stand on the same spot, so they would overlap if more than one were
    // active. The secondary guns sit half a unit lower and are drawn smaller.
    add(roster.primary, inv.primaryGroup, "Primary", {-0.3f, 1.25f, -0.2f}, 1.3f);
    add(roster.secondary, inv.secondaryGroup, "Secondary", {-0.3f, 0.75f, -0.2f}, 0.8f);
}

// Makes a tab button with a gold highlight that starts hidden. The child must be called "On",
// since TabController shows and hides it by that path. The button's own caption is left empty and
// a label is added after the highlight, so the text lies on top of the gold.
Button& Tab(Image& panel, const char* name, const char* label, float x, Inventory& inv, void (Inventory::*op)()) {
    Button& b = ButtonAt(panel, name, "", {230.0f, 70.0f}, {0.0f, 1.0f}, {x, -30.0f}, Color{0.16f, 0.22f, 0.36f, 0.95f});
    Image& on = UiBuilder::CreateImage(b, "On", kGold, Sprite::RoundedRect(UiBuilder::style().cornerRadius), {230.0f, 70.0f});
    // Lets a press on the highlight through to the button beneath it.
    on.raycastTarget = false;
    on.gameObject().SetActive(false);
    Label(b, "Label", label, 30.0f, {0.5f, 0.5f}, Vector2(0.0f), {220.0f, 60.0f}).fontStyle = Text::FontStyle::Bold;
    b.onClick.AddListener(inv, op);
    return b;
}

void BuildStepper(Image& panel, Inventory& inv, float w) {
    inv.gun_name = &Label(panel, "GunName", "", 48.0f, {0.0f, 1.0f}, {40.0f, -124.0f}, {w, 64.0f}, TextAnchor::MiddleLeft);
    inv.gun_name->fontStyle = Text::FontStyle::Bold;
    ButtonAt(panel, "PreviousGun", "<", {90.0f, 70.0f}, {0.0f, 1.0f}, {40.0f, -200.0f}, UiBuilder::style().button)
        .onClick.AddListener(inv, &Inventory::PreviousItem_);
    inv.item_number = &Label(panel, "GunCounter", "1/1", 36.0f, {0.5f, 1.0f}, {0.0f, -200.0f}, {200.0f, 70.0f});
    ButtonAt(panel, "NextGun", ">", {90.0f, 70.0f}, {1.0f, 1.0f}, {-40.0f, -200.0f}, UiBuilder::style().button)
        .onClick.AddListener(inv, &Inventory::NextItem_);
}

// Lays out three bars 88 units apart and passes their sliders and value texts to Inventory, which
// gets no pointer to the Spec components themselves.
void BuildStats(Image& panel, Inventory& inv, float w) {
    Spec& rate = StatBar(panel, "Stat FIRE RATE", "FIRE RATE", w, 40.0f, -300.0f, kStatMax);
    Spec& damage = StatBar(panel, "Stat DAMAGE", "DAMAGE", w, 40.0f, -388.0f, kStatMax);
    Spec& capacity = StatBar(panel, "Stat CAPACITY", "CAPACITY", w, 40.0f, -476.0f, kStatMax);
    inv.fireRate_slider = rate.specSlider;
    inv.fireRate_text = rate.valueText;
    inv.damage_slider = damage.specSlider;
    inv.damage_text = damage.valueText;
    inv.firingCapacity_slider = capacity.specSlider;
    inv.firingCapacity_text = capacity.valueText;
    for (Spec* s : {&rate, &damage, &capacity}) s->specSlider->SetMaxValue(static_cast<float>(kStatMax));
}

void BuildActions(Image& panel, Inventory& inv, float w) {
    inv.message_text = &Label(panel, "GunMessage", "", 28.0f, {0.5f, 0.0f}, {0.0f, 130.0f}, {w, 44.0f});
    inv.message_text->color = kGold;
    // BUY and EQUIP have the same size and place, so one covers the other unless it is switched
    // off; Inventory gets both objects as buyPanel and equipPanel for that.
    Button& buy = ButtonAt(panel, "BuyGun", "", {w, 92.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, kBuy);
    Label(buy, "Label", "BUY", 40.0f, {0.0f, 0.5f}, {30.0f, 0.0f}, {200.0f, 60.0f}, TextAnchor::MiddleLeft).fontStyle =
        Text::FontStyle::Bold;
    // Ends 80 units from the right edge, leaving room for the coin, which takes up 24 to 68.
    inv.price_text = &Label(buy, "Price", "0", 40.0f, {1.0f, 0.5f}, {-80.0f, 0.0f}, {200.0f, 60.0f}, TextAnchor::MiddleRight);
    inv.price_text->fontStyle = Text::FontStyle::Bold;
    Image& coin = UiBuilder::CreateImage(buy, "Icon", kGold, Sprite::Circle(), {44.0f, 44.0f});
    coin.raycastTarget = false;
    Place(*coin.rectTransform(), {1.0f, 0.5f}, {-24.0f, 0.0f});
    buy.onClick.AddListener(inv, &Inventory::BuyItem_);
    inv.buyPanel = &buy.gameObject();
    Button& equip = ButtonAt(panel, "Equip", "EQUIP", {w, 92.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, kAction);
    // Finds the caption ButtonAt made, so that Inventory can reword the button.
    inv.equip_button_text = equip.GetComponentInChildren<Text>();
    inv.equip_button_text->fontStyle = Text::FontStyle::Bold;
    equip.onClick.AddListener(inv, &Inventory::EquipItem_);
    inv.equipPanel = &equip.gameObject();
}

}  // namespace

Inventory& InventoryScreen::Build(RectTransform& root, Menu& menu, Currency& currency, GameObject& rack) {
    Image& screen = Screen(root, "Inventory", Color{0.04f, 0.06f, 0.1f, 0.25f});
    // Pulls the top edge down so the screen leaves the menu's top bar uncovered.
    screen.rectTransform()->SetOffsetMax({0.0f, -kTopBar});
    Label(screen, "Title", "INVENTORY", 56.0f, {0.0f, 1.0f}, {40.0f, -10.0f}, {520.0f, 70.0f}, TextAnchor::MiddleLeft).fontStyle =
        Text::FontStyle::Bold;
    // On the rack, which is always there, so the equipped guns show from the first frame.
    Inventory& inv = rack.AddComponent<Inventory>();
    BuildGuns(rack, inv);
    Image& panel = Panel(screen, "GunPanel", kPanelDark, {kPanelWidth, 810.0f}, {1.0f, 1.0f}, {-40.0f, -10.0f});
    // Leaves a margin of 40 on both sides: 480 of 560. The tabs keep to it too, running from 40 to
    // 270 and from 290 to 520.
    const float w = kPanelWidth - 80.0f;
    Tab(panel, "PrimaryTab", "PRIMARY", 40.0f, inv, &Inventory::PrimaryButton_);
    Tab(panel, "SecondaryTab", "SECONDARY", 290.0f, inv, &Inventory::SecondaryButton_);
    // Has to sit on the panel, as the controller's paths such as "PrimaryTab/On" start from there.
    inv.anim = &panel.gameObject().AddComponent<Animator>(TabController());
    panel.gameObject().AddComponent<GunInventoryGroup>().anim = inv.anim;
    BuildStepper(panel, inv, w);
    BuildStats(panel, inv, w);
    BuildActions(panel, inv, w);
    Label(panel, "Carried", "The equipped primary goes into your next match", 26.0f, {0.5f, 0.0f}, {0.0f, 180.0f}, {w, 70.0f})
        .color = kDim;
    inv.currency = &currency;
    // The callbacks below hold this reference by value and test it before use, so they do nothing
    // once the menu is gone.
    Ref<Menu> m(menu);
    inv.updateCurrencies = [m] { if (m) m->UpdateCurrencies(); };
    ButtonAt(screen, "Back", "BACK", {300.0f, 96.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, Color{0.16f, 0.22f, 0.36f, 0.95f})
        .onClick.AddListener([m] {
            if (!m) return;
            m->CloseInventory();
            m->PlayAnim("close_inventory");
        });
    return inv;
}

}  // namespace hf
