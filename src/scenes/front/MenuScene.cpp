/*
 * Assembles the main menu: the 3D stage with the hero bodies and gun rack, the canvas with its
 * screens, and the animator that switches between them. One Menu component, on the same object as
 * the Currency, is the hub: the builders store the camera, texts, selector and panels in it, and
 * most buttons call its methods. Later builders look up earlier objects by name, so the order in
 * MenuScene::Build matters. Screen names tie the parts together: the canvas children, the animator
 * states and the list of starting screens must all use the same ones.
 */
#include "scenes/front/MenuScene.h"

#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include <array>

#include "game/frontend/GameLoader.h"
#include "game/frontend/GameSelector.h"
#include "game/frontend/Menu.h"
#include "game/frontend/MenuCam.h"
#include "game/frontend/MenuOrganizer.h"
#include "game/frontend/ModeButton.h"
#include "game/progression/Currency.h"
#include "game/progression/Heroes.h"
#include "game/settings/QualityManager.h"
#include "game/weapons/BodyManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/GameContent.h"
#include "scenes/front/HeroScreen.h"
#include "scenes/front/InventoryScreen.h"
#include "scenes/front/MenuProgress.h"
#include "scenes/front/MenuHero.h"
#include "scenes/front/ModeScreen.h"
#include "scenes/front/NetLobbyScene.h"
#include "scenes/ScreenCanvas.h"
#include "scenes/front/SettingsScreen.h"
#include "scenes/front/ShopScreen.h"

namespace hf {
namespace {

using namespace front;

// Each name must match a direct child of the canvas root. The animator shows and hides by these
// names, and the loop in MenuScene::Build finds the screens by them, so a new screen has to be
// added here too.
const std::vector<std::string> kScreens{"Base", "Modes", "MatchFound", "Shop", "Settings", "Heroes", "Inventory"};
const Vector3 kCameraPos{0.0f, 1.5f, -5.0f};
// The rack takes its x from this value, so moving the inventory view sideways moves the rack with
// it.
const Vector3 kWeaponPos{7.0f, 1.3f, -3.2f};

// Built once on first use and then shared, so building the menu again reuses the same controller.
std::shared_ptr<const AnimatorController> MenuController() {
    static const auto controller = [] {
        AnimatorController::Builder b;
        b.Bool("closeInventory");
        // Pairs each state name with the one screen it shows. The close states all lead back to
        // Base under names of their own. The array size is written out: raise it with each new
        // row, and lower it when one goes, because leftover entries would hold null names.
        const std::array<std::pair<const char*, const char*>, 13> states{{
            {"base", "Base"}, {"play", "Modes"}, {"close_play", "Base"}, {"load_game", "MatchFound"},
            {"open_shop", "Shop"}, {"close_shop", "Base"}, {"open_settings", "Settings"}, {"close_settings", "Base"},
            {"heroes", "Heroes"}, {"close_heroes", "Base"}, {"close_hero_details", "Base"}, {"inventory", "Inventory"},
            {"close_inventory", "Base"},
        }};
        for (const auto& [state, screen] : states) ScreenState(b, state, screen, kScreens);
        // The roster and the details share one screen: opening a hero from its card keeps the
        // screen up (no fade), the details follow the card.
        for (const char* state : {"hero_details", "back_to_all_heroes"}) {
            // These two states show and hide directly instead of going through ScreenState. Each
            // path is set explicitly, so Heroes ends up shown and the other six hidden whatever
            // state came before.
            b.State(state, 0.25f);
            for (const std::string& path : kScreens) {
                if (path == "Heroes") b.Show(path); else b.Hide(path);
            }
        }
        b.Default("base");
        return b.Build();
    }();
    return controller;
}

// Adds one box to the rack. The position is local to the rack, so the whole set moves when the
// rack does.
GameObject& RackPart(GameObject& rack, const char* name, const Vector3& at, const Vector3& size,
                     std::shared_ptr<Material> material) {
    GameObject& part = rack.scene().CreateGameObject(name, &rack.transform());
    part.transform().SetLocalPosition(at);
    part.AddComponent<MeshRenderer>(Mesh::Box(size), std::move(material));
    return part;
}

// The gun rack the inventory camera looks at: a workbench, a pegboard behind the guns and a
// lamp bar over them (the guns hang at local heights 0.75 and 1.25).
void BuildGunRack(Scene& scene) {
    GameObject& rack = scene.CreateGameObject("GunRack");
    // The rack's origin is at y -0.4, so guns at local heights 0.75 and 1.25 hang at 0.35 and 0.85
    // in the world.
    rack.transform().SetPosition({kWeaponPos.x, -0.4f, 1.0f});
    auto wood = Material::Create(Color{0.62f, 0.45f, 0.28f, 1.0f}, ProceduralTexture::Wood);
    // The bench is 0.9 high around -0.15, so it spans local -0.6 to 0.3; with the rack at -0.4 its
    // foot rests at y -1, the level of the stage floor.
    RackPart(rack, "Bench", {0.0f, -0.15f, 0.0f}, {3.2f, 0.9f, 0.9f}, wood);
    RackPart(rack, "BenchTop", {0.0f, 0.32f, 0.0f}, {3.4f, 0.06f, 1.0f}, Material::Create(Color{0.3f, 0.32f, 0.36f, 1.0f}, ProceduralTexture::Metal));
    auto board = Material::Create(Color{0.78f, 0.74f, 0.66f, 1.0f}, ProceduralTexture::Noise);
    // The board starts at 1.15 - 0.8 = 0.35, exactly where the bench top ends (0.32 + 0.03), so no
    // gap shows between them.
    RackPart(rack, "Pegboard", {0.0f, 1.15f, 0.35f}, {3.2f, 1.6f, 0.08f}, board);
    for (const float x : {-1.65f, 1.65f}) RackPart(rack, "Post", {x, 1.0f, 0.35f}, {0.12f, 2.0f, 0.14f}, wood);
    auto lamp = Material::Create(Color{1.0f, 0.95f, 0.8f, 1.0f});
    // The emissive colour makes the bar look lit by itself; no light source is added here.
    lamp->emissive = Color{1.0f, 0.9f, 0.65f, 1.0f};
    RackPart(rack, "LampBar", {0.0f, 2.02f, 0.1f}, {3.0f, 0.08f, 0.2f}, lamp);
    RackPart(rack, "LampHood", {0.0f, 2.1f, 0.15f}, {3.3f, 0.08f, 0.4f}, Material::Create(Color{0.2f, 0.22f, 0.25f, 1.0f}));
}

// The stage: a floor, the hero's bodies (BodyManager shows the stored one) and a gun rack off
// to the right where the inventory camera goes.
void BuildStage(Scene& scene, Menu& menu) {
    // The result is used without a test, so the scene must already hold an object named "Main
    // Camera" when the stage is built.
    GameObject& eye = *scene.Find("Main Camera");
    eye.transform().SetPosition(kCameraPos);
    eye.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    menu.cam = &eye;
    menu.weaponPos = kWeaponPos;
    // The x of 0.9 appears three times: here, in the stage position below and in the local offset
    // BuildMenuHero gives each body. Change them together or the hero no longer stands on its
    // stage.
    menu.heroPos = {0.9f, 0.0f, 0.0f};
    // The hero stands on the set's stage, its feet at y -1.
    FrontScenery::Set(scene, {0.9f, -1.0f, 0.0f});
    GameObject& bodies = scene.CreateGameObject("HeroBodies");
    BodyManager& manager = bodies.AddComponent<BodyManager>();
    // At least one body is built even when the hero list is empty, so the manager's list has an
    // entry.
    const int heroes = std::max(1, static_cast<int>(GameContent::heroes().heroes.size()));
    // BuildMenuHero returns its model switched off, so none of the bodies shows until something
    // activates one. A body's position in the list is its hero number.
    for (int hero = 0; hero < heroes; ++hero) manager.heroes.push_back(&BuildMenuHero(scene, bodies, hero));
    BuildGunRack(scene);
    GameObject& orbit = scene.CreateGameObject("MenuCam");
    MenuCam& cam = orbit.AddComponent<MenuCam>();
    // The camera component gets the parent of all the bodies, not a single hero, so the reference
    // holds whichever body is shown.
    cam.player = &bodies.transform();
    cam.cameraObject = &eye;
}

// One balance chip; x is the offset from the bar's right end, and the returned text is the number
// that Menu fills in.
Text& Balance(RectTransform& bar, const char* name, const Color& color, float x) {
    Image& chip = Panel(bar, name, Color{0.0f, 0.0f, 0.0f, 0.45f}, {250.0f, 70.0f}, {1.0f, 0.5f}, {x, 0.0f});
    Image& dot = UiBuilder::CreateImage(chip, "Icon", color, Sprite::Circle(), {44.0f, 44.0f});
    Place(*dot.rectTransform(), {0.0f, 0.5f}, {14.0f, 0.0f});
    return Label(chip, "Value", "0", 38.0f, {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 60.0f}, TextAnchor::MiddleRight);
}

void BuildTopBar(RectTransform& root, Menu& menu) {
    RectTransform& bar = Place(UiBuilder::CreateRect(root, "TopBar", {0.0f, 100.0f}), {0.5f, 1.0f}, {0.0f, -20.0f});
    // The anchors are pulled to both sides after Place, so the bar follows the canvas width. From
    // then on sizeDelta.x is relative to that width: -60 leaves 30 free on each side.
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.sizeDelta = {-60.0f, 100.0f};
    Image& avatar = UiBuilder::CreateImage(bar, "Avatar", kGold, Sprite::Circle(), {80.0f, 80.0f});
    Place(*avatar.rectTransform(), {0.0f, 0.5f}, Vector2(0.0f));
    menu.username_text = &Label(bar, "Name", "", 44.0f, {0.0f, 0.5f}, {100.0f, 0.0f}, {600.0f, 70.0f}, TextAnchor::MiddleLeft);
    menu.username_text->fontStyle = Text::FontStyle::Bold;
    // The chips are 250 wide and step by 270, which leaves gaps of 20 between them.
    menu.cups_text = &Balance(bar, "Cups", kCup, 0.0f);
    menu.gems_text = &Balance(bar, "Gems", kGem, -270.0f);
    menu.coins_text = &Balance(bar, "Coins", kGold, -540.0f);
}

void BuildBase(RectTransform& root, Menu& menu) {
    Image& base = Screen(root, "Base", Color{0, 0, 0, 0});
    // The screen is fully transparent and must not catch pointer hits meant for what lies behind
    // it.
    base.raycastTarget = false;
    // A null op marks the button that needs more than a single Menu call.
    struct Side { const char* name; const char* label; void (Menu::*op)(); };
    const std::array<Side, 4> side{{{"Heroes", "HEROES", &Menu::OpenHeroes},
                                    {"Inventory", "INVENTORY", nullptr},
                                    {"Shop", "SHOP", &Menu::OpenShop},
                                    {"Settings", "SETTINGS", &Menu::OpenSettings}}};
    // Buttons run down from y 210 in steps of 110, so the four sit at 210, 100, -10 and -120. The
    // Online button continues the column as row 4, at -230; a fifth entry here would land on it.
    for (size_t i = 0; i < side.size(); ++i) {
        Button& b = ButtonAt(base, side[i].name, side[i].label, {380.0f, 96.0f}, {0.0f, 0.5f},
                             {40.0f, 210.0f - 110.0f * static_cast<float>(i)}, Color{0.16f, 0.22f, 0.36f, 0.95f});
        if (side[i].op) {
            b.onClick.AddListener(menu, side[i].op);
        } else {
            b.onClick.AddListener(menu, &Menu::OpenInventory);
            // The second listener plays the state that brings up the Inventory screen. It captures
            // the menu by reference, so the button must not outlive the menu.
            b.onClick.AddListener([&menu] { menu.PlayAnim("inventory"); });
        }
    }
    // The online lobby is a scene of its own: the simulated match search never uses the network.
    ButtonAt(base, "Online", "ONLINE", {380.0f, 96.0f}, {0.0f, 0.5f}, {40.0f, 210.0f - 110.0f * 4.0f},
             Color{0.16f, 0.22f, 0.36f, 0.95f})
        .onClick.AddListener([] { SceneManager::LoadScene(NetLobbyScene::kName); });
    ButtonAt(base, "Quit", "QUIT", {220.0f, 80.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, Color{0.35f, 0.18f, 0.2f, 0.95f})
        .onClick.AddListener(menu, &Menu::CloseGame);
    Button& play = ButtonAt(base, "Play", "PLAY", {460.0f, 150.0f}, {1.0f, 0.0f}, {-50.0f, 50.0f}, Color{0.95f, 0.62f, 0.15f, 1.0f});
    play.GetComponentInChildren<Text>()->fontSize = 72.0f;
    play.GetComponentInChildren<Text>()->fontStyle = Text::FontStyle::Bold;
    play.onClick.AddListener(menu, &Menu::Play);
}

void BuildSettings(RectTransform& root, Menu& menu, GameObject* ears) {
    Ref<Menu> m(menu);
    // The frame-rate cap applies whenever the menu starts, so it sits on the menu itself.
    SettingsScreen::Options settings;
    // The callback holds a Ref and tests it, so going back does nothing if the menu object is
    // gone.
    settings.back = [m] { if (m) m->CloseSettings(); };
    settings.quality = &menu.gameObject().AddComponent<QualityManager>();
    settings.listener = ears;
    menu.settingPanel = &SettingsScreen::Build(root, settings);
}

// The progress on the base screen (level, its prize, the quests, the picked hero), then the
// hero and gun screens on the stage's models.
void BuildProgression(Scene& scene, RectTransform& root, Menu& menu) {
    // Needs BuildBase to have run: the Base screen is looked up by name and used without a test.
    Image& base = *root.transform().Find("Base")->gameObject().GetComponent<Image>();
    MenuProgress::BuildLevel(base, *menu.currency);
    MenuProgress::BuildQuests(base, *menu.currency);
    HeroScreen::BuildPickedHero(base, menu);
    // Filled by BuildStage, one model per hero in index order, so the hero screen works on the
    // same bodies that stand on the stage.
    std::vector<Ref<GameObject>> models = scene.Find("HeroBodies")->GetComponent<BodyManager>()->heroes;
    Heroes& heroes = HeroScreen::Build(root, menu, *menu.currency, models);
    heroes.selectedHeroPanel = menu.selectedPanel;
    Inventory& inventory = InventoryScreen::Build(root, menu, *menu.currency, *scene.Find("GunRack"));
    // The shop comes last because it takes both the hero and the inventory components built above.
    ShopScreen::Build(root, menu, *menu.currency, heroes, inventory);
}

}  // namespace

void MenuScene::Build(Scene& scene) {
    GameObject* ears = MusicDirector::AddTo(scene, MusicThemes::kMenu).ears;
    // The stage call supplies the Currency, and its object becomes the home of the Menu as well.
    Currency& currency = FrontScenery::Stage(scene);
    Menu& menu = currency.gameObject().AddComponent<Menu>();
    menu.currency = &currency;
    // Runs before BuildProgression, which finds "HeroBodies" and "GunRack" by name.
    BuildStage(scene, menu);
    Canvas& canvas = ScreenCanvas::Create(scene, "Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    BuildTopBar(root, menu);
    BuildBase(root, menu);
    BuildProgression(scene, root, menu);
    menu.gameSelector = &ModeScreen::Build(root, menu);
    BuildSettings(root, menu, ears);
    // Only the base screen is up when the menu starts (the match-found panel must not start
    // its load); the animator's states switch screens from there.
    MenuOrganizer& organizer = canvas.gameObject().AddComponent<MenuOrganizer>();
    // Runs after all the screens are built. A name without a child is skipped silently, and a
    // screen missing from kScreens is never switched off here, so it would stay up over the base
    // screen.
    for (const std::string& name : kScreens) {
        Transform* screen = root.transform().Find(name);
        if (!screen) continue;
        (name == "Base" ? organizer.activatedObjects : organizer.deactivatedObjects).push_back(&screen->gameObject());
        screen->gameObject().SetActive(name == "Base");
    }
    // The animator sits on the canvas object because its states name the screens relative to it.
    menu.anim = &canvas.gameObject().AddComponent<Animator>(MenuController());
}

void MenuScene::Register(SceneManager& scenes) {
    // Both spellings lead to the same builder, so a load by either name opens the menu.
    for (const char* name : {"menu", "Menu"}) scenes.Register(name, Build);
}

}  // namespace hf
