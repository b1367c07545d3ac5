#include "scenes/front/RewardScene.h"

#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include <string>

#include "game/progression/RewardedItem.h"
#include "game/progression/RewardsManager.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/ScreenCanvas.h"

namespace hf {
namespace {

using namespace front;

std::string Signed(int32_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

std::string RewardScene::PrizeText(const RewardsManager::Prize& prize) {
    if (!prize.paid) return "NO MATCH PLAYED YET";
    return Signed(prize.coins) + " COINS   " + Signed(prize.gems) + " GEMS   " + Signed(prize.cups) + " CUPS   " +
           Signed(prize.xp) + " XP";
}

void RewardScene::Build(Scene& scene) {
    MusicDirector::AddTo(scene, MusicThemes::kMenu);
    FrontScenery::Stage(scene);
    // A lower, flatter view than the other screens: the prize and its pedestal sit above the
    // claim button.
    GameObject& eye = *scene.Find("Main Camera");
    eye.transform().SetPosition({0.0f, 1.0f, -5.0f});
    eye.transform().SetEulerAngles({4.0f, 0.0f, 0.0f});
    FrontScenery::Set(scene, {0.0f, -0.9f, 0.0f});
    GameObject& pedestal = scene.CreateGameObject("Pedestal");
    pedestal.transform().SetPosition({0.0f, -0.7f, 0.0f});
    pedestal.AddComponent<MeshRenderer>(Mesh::Cylinder(0.9f, 0.4f), Material::Create(Color{0.3f, 0.33f, 0.4f, 1.0f}));
    // The prize: a gold chest with a gem on its lid, turning on the spot.
    GameObject& prize = scene.CreateGameObject("Prize");
    prize.transform().SetPosition({0.0f, 0.0f, 0.0f});
    prize.AddComponent<MeshRenderer>(Mesh::Box({1.0f, 0.7f, 0.7f}), Material::Create(Color{0.95f, 0.72f, 0.2f, 1.0f}));
    GameObject& gem = scene.CreateGameObject("Gem", &prize.transform());
    gem.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    gem.transform().SetLocalEulerAngles({45.0f, 0.0f, 45.0f});
    gem.AddComponent<MeshRenderer>(Mesh::Box({0.35f, 0.35f, 0.35f}), Material::Create(Color{0.45f, 0.8f, 1.0f, 1.0f}));
    RewardedItem& item = prize.AddComponent<RewardedItem>();

    Canvas& canvas = ScreenCanvas::Create(scene, "Canvas");
    Text& title = Label(canvas, "Title", "YOUR REWARD", 72.0f, {0.5f, 1.0f}, {0.0f, -60.0f}, {1600.0f, 90.0f});
    title.fontStyle = Text::FontStyle::Bold;
    // What this match paid, not the totals it was added to.
    Panel(canvas, "PrizeBack", Color{0.05f, 0.07f, 0.12f, 0.75f}, {1100.0f, 84.0f}, {0.5f, 1.0f}, {0.0f, -153.0f});
    Text& paid = Label(canvas, "Prize", PrizeText(RewardsManager::lastPrize), 46.0f, {0.5f, 1.0f}, {0.0f, -160.0f},
                       {1600.0f, 70.0f});
    paid.color = kGold;
    paid.fontStyle = Text::FontStyle::Bold;
    // Where the menu has its PLAY: the lower right corner, clear of the prize and its stage.
    Button& claim = ButtonAt(canvas, "Claim", "CLAIM", {420.0f, 130.0f}, {1.0f, 0.0f}, {-50.0f, 50.0f},
                             Color{0.95f, 0.62f, 0.15f, 1.0f});
    claim.GetComponentInChildren<Text>()->fontSize = 60.0f;
    claim.GetComponentInChildren<Text>()->fontStyle = Text::FontStyle::Bold;
    claim.onClick.AddListener(item, &RewardedItem::claim);
}

void RewardScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
