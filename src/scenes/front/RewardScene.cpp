#include "scenes/front/RewardScene.h"

#include "game/progression/RewardedItem.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontScenery.h"

namespace hf {

void RewardScene::Build(Scene& scene) {
    Currency& currency = FrontScenery::Stage(scene);
    GameObject& pedestal = scene.CreateGameObject("Pedestal");
    pedestal.transform().SetPosition({0.0f, -0.9f, 0.0f});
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

    Canvas& canvas = FrontScenery::Screen(scene, "Your reward", currency);
    Button& claim = UiBuilder::CreateButton(canvas, "Claim", "Claim", {420.0f, 110.0f});
    RectTransform& r = *claim.GetComponent<RectTransform>();
    r.SetAnchor({0.5f, 0.0f});
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, 80.0f};
    claim.onClick.AddListener(item, &RewardedItem::claim);
}

void RewardScene::Register(SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace hf
