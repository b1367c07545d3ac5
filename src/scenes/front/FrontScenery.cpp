/*
 * Builds the common ground of the front-end scenes from plain scene objects. Stage returns the
 * scene's Currency, which Screen then needs for its balance line; Set is independent of both and
 * only adds props and a light around a given point. Heights in Set are worked out from the floor,
 * which lies 0.2 below that point.
 */
#include "scenes/front/FrontScenery.h"

#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "scenes/front/BalanceLabel.h"
#include "scenes/ScreenCanvas.h"

namespace hf {
namespace {
Text& TopLabel(Canvas& canvas, const char* name, const std::string& text, float size, float y) {
    Text& t = UiBuilder::CreateText(canvas, name, text, size, TextAnchor::MiddleCenter, {1600.0f, 90.0f});
    t.raycastTarget = false;
    RectTransform& r = *t.rectTransform();
    // Anchor and pivot both sit at the top centre, so y runs from the canvas's top edge to the top
    // of the box, negative going down. The title's box covers -60 to -150 and the balances start
    // at -170.
    r.SetAnchor({0.5f, 1.0f});
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, y};
    return t;
}
GameObject& Prop(Scene& scene, const char* name, const Vector3& at, std::shared_ptr<Mesh> mesh, const Color& color,
                 ProceduralTexture texture = ProceduralTexture::None, const Vector2& repeats = {1.0f, 1.0f}) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(at);
    // Each prop gets its own material because the texture repeats are stored in it.
    auto material = Material::Create(color, texture);
    material->textureScale = repeats;
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}
}  // namespace

void FrontScenery::Set(Scene& scene, const Vector3& centre) {
    const Vector3 floor{centre.x, centre.y - 0.2f, centre.z};
    Prop(scene, "Ground", floor, Mesh::Plane(80.0f, 80.0f), Color{0.55f, 0.53f, 0.5f, 1.0f}, ProceduralTexture::Concrete,
         {16.0f, 16.0f});
    // The disc is 0.2 high about a point 0.1 below the centre, so it rests on the floor and its
    // top is level with the centre.
    Prop(scene, "Stage", {centre.x, centre.y - 0.1f, centre.z}, Mesh::Cylinder(1.6f, 0.2f, 32), Color{0.28f, 0.3f, 0.36f, 1.0f},
         ProceduralTexture::Metal, {4.0f, 1.0f});
    Prop(scene, "StageRim", {centre.x, centre.y - 0.15f, centre.z}, Mesh::Cylinder(1.75f, 0.1f, 32), Color{1.0f, 0.72f, 0.2f, 1.0f});
    // The back wall: concrete panels with an orange stripe, then crates and a water tower.
    Prop(scene, "BackWall", {centre.x, floor.y + 2.0f, centre.z + 9.0f}, Mesh::Box({40.0f, 4.0f, 0.4f}),
         Color{0.62f, 0.6f, 0.56f, 1.0f}, ProceduralTexture::Concrete, {10.0f, 1.0f});
    // The wall's near face is at 9.0 - 0.2 = 8.8 and the stripe spans 8.7 to 8.8, so it stands out
    // from the wall instead of being buried in it.
    Prop(scene, "WallStripe", {centre.x, floor.y + 2.6f, centre.z + 8.75f}, Mesh::Box({40.0f, 0.35f, 0.1f}),
         Color{0.95f, 0.55f, 0.15f, 1.0f});
    // Offsets run from the centre in x and z but from the floor in y. A crate is 1.2 high, so 0.6
    // rests on the floor and 1.8 on top of the first two.
    const Vector3 crates[] = {{-5.5f, 0.6f, 6.5f}, {-4.3f, 0.6f, 7.0f}, {-5.0f, 1.8f, 6.8f}, {5.2f, 0.6f, 6.0f}};
    for (const Vector3& c : crates) {
        Prop(scene, "Crate", {centre.x + c.x, floor.y + c.y, centre.z + c.z}, Mesh::Box({1.2f, 1.2f, 1.2f}),
             Color{0.72f, 0.52f, 0.3f, 1.0f}, ProceduralTexture::Wood);
    }
    const Vector3 tower{centre.x + 13.0f, floor.y, centre.z + 14.0f};
    for (const float dx : {-1.0f, 1.0f}) {
        for (const float dz : {-1.0f, 1.0f}) {
            Prop(scene, "TowerLeg", tower + Vector3{dx, 2.5f, dz}, Mesh::Box({0.2f, 5.0f, 0.2f}), Color{0.3f, 0.3f, 0.32f, 1.0f});
        }
    }
    // The legs end at 5.0 and the tank, 2.4 high about 6.2, starts there; it clears the top of the
    // wall at 4.0.
    Prop(scene, "TowerTank", tower + Vector3{0.0f, 6.2f, 0.0f}, Mesh::Cylinder(1.8f, 2.4f), Color{0.55f, 0.6f, 0.62f, 1.0f},
         ProceduralTexture::Metal, {3.0f, 1.0f});
    GameObject& fill = scene.CreateGameObject("FillLight");
    fill.transform().SetEulerAngles({25.0f, 160.0f, 0.0f});
    Light& light = fill.AddComponent<Light>();
    light.intensity = 0.55f;
    light.shadows = LightShadows::None;
}

Currency& FrontScenery::Stage(Scene& scene, bool writeFirstLaunch) {
    if (writeFirstLaunch) FirstLaunchGuard::WriteDefaultsIfFresh();
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    // Pitched down 10 degrees, the view drops about 0.88 over the 5 units to the origin and passes
    // some 0.62 above it.
    eye.transform().SetPosition({0.0f, 1.5f, -5.0f});
    eye.transform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    eye.AddComponent<Camera>();
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>().shadows = LightShadows::None;
    Currency& currency = scene.CreateGameObject("Currency").AddComponent<Currency>();
    // Set while the scene is being built, ahead of the Start in which the Currency loads.
    currency.UseCharts(EconomyCharts::Shared());
    return currency;
}

Canvas& FrontScenery::Screen(Scene& scene, const std::string& title, Currency& currency) {
    Canvas& canvas = ScreenCanvas::Create(scene, "Canvas");
    TopLabel(canvas, "Title", title, 72.0f, -60.0f).fontStyle = Text::FontStyle::Bold;
    auto& balances = canvas.gameObject().AddComponent<BalanceLabel>();
    balances.currency = &currency;
    balances.label = &TopLabel(canvas, "Balances", " ", 40.0f, -170.0f);
    return canvas;
}

}  // namespace hf
