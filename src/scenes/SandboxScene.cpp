/*
 * Builds a small demonstration scene: a lit floor with props, a bot figure, a main and a weapon
 * camera, effects and a clickable HUD. The Add functions create the objects, and three of them
 * return the part that is to be animated. BuildSandboxScene passes those parts to a
 * SandboxShowcase component, which moves them in its Update. The HUD works apart from that through
 * widget events, and looks up the sun by type, so the light has to be created before it.
 */
#include "scenes/SandboxScene.h"
#include "scenes/ScreenCanvas.h"

#include <cmath>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldBar.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Ui.h"

namespace hf {
namespace {

// The held weapon has a layer of its own; only the weapon camera draws it.
constexpr int kWeaponLayer = 8;

// Keeps the showcase alive: spins the pickup, breathes the health bar, fires the muzzle flash.
class SandboxShowcase : public Component {
public:
    // Update tests each of these before use, so one that is unset just leaves its effect out.
    Ref<Transform> pickup;
    Ref<WorldBar> bar;
    Ref<ParticleSystem> muzzleFlash;

    void Update() override {
        const float t = Time::time();
        // Worked out from the absolute time instead of being added up per frame, so the speed does
        // not depend on the frame rate: 90 degrees a second is a full turn every 4 seconds, at a
        // fixed 20 degree tilt.
        if (pickup) pickup->SetLocalRotation(Quat::Euler(20.0f, t * 90.0f, 0.0f));
        // Swings between 0.55 and 0.95, so the bar is never seen empty or full. One swing takes 2
        // pi / 1.3, about 4.8 seconds.
        if (bar) bar->fill = 0.75f + 0.2f * std::sin(t * 1.3f);
        flashTimer_ += Time::deltaTime();
        if (muzzleFlash && flashTimer_ >= 0.6f) {
            // Starts again from zero and drops the overshoot, so 0.6 is the shortest gap, not the
            // exact one: with frames of 0.25 seconds the flash plays every 0.75 seconds.
            flashTimer_ = 0.0f;
            muzzleFlash->Play();
        }
    }

private:
    float flashTimer_ = 0.0f;
};

// `position` is local to `parent`; without a parent it is the place in the world. The material is
// shared, not copied, so parts built from the same pointer all change with it.
GameObject& Solid(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& position,
                  std::shared_ptr<Material> material, Transform* parent = nullptr) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// Callers pick `scale` to suit the size of the object, which keeps the pattern from stretching:
// the 16 by 2.6 wall uses 8 by 1.3, one step per 2 units both ways, and the 1 by 3 pillar uses 1
// by 3.
std::shared_ptr<Material> Textured(const Color& c, ProceduralTexture tex, const Vector2& scale, float contrast) {
    auto m = Material::Create(c, tex);
    m->textureScale = scale;
    m->textureContrast = contrast;
    return m;
}

void AddLightAndFloor(Scene& scene) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Quat::Euler(48.0f, 62.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.15f;

    // Far larger than the play area, so its edge is lost in the fog before the horizon.
    GameObject& floor = Solid(scene, "Floor", Mesh::Plane(300.0f, 300.0f), Vec3::zero,
                              Textured(Color(0.56f, 0.64f, 0.50f), ProceduralTexture::Checker, {150.0f, 150.0f}, 0.12f));
    floor.SetTag("Ground");
    // Nothing lies below the ground that its shadow could fall on.
    floor.GetComponent<MeshRenderer>()->castShadows = false;
}

// Shapes are centred on their position, so the height given is half the object's own height for it
// to stand on the floor: 0.7 for the 1.4 blue box, 1.5 for the 3.0 pillar. Change a size and the
// height must follow.
void AddBoxes(Scene& scene) {
    Solid(scene, "Red Box", Mesh::Box(), {-1.6f, 0.5f, 1.0f}, Material::Create(Color(0.85f, 0.16f, 0.14f)));
    GameObject& blue = Solid(scene, "Blue Box", Mesh::Box(Vector3(1.4f)), {2.4f, 0.7f, 3.4f},
                             Material::Create(Color(0.18f, 0.36f, 0.85f)));
    blue.transform().SetRotation(Quat::Euler(0.0f, 25.0f, 0.0f));
    // Stands on the blue box: 1.4 for the box below plus half of its own 0.7 gives 1.75. Moving or
    // resizing the blue box means moving the crate too.
    Solid(scene, "Crate", Mesh::Box(Vector3(0.7f)), {2.3f, 1.75f, 3.3f},
          Textured(Color(0.82f, 0.55f, 0.28f), ProceduralTexture::Noise, {1.0f, 1.0f}, 0.3f));
    Solid(scene, "Pillar", Mesh::Box({1.0f, 3.0f, 1.0f}), {-4.2f, 1.5f, 5.0f},
          Textured(Color(0.90f, 0.80f, 0.36f), ProceduralTexture::Noise, {1.0f, 3.0f}, 0.25f));
    GameObject& wall = Solid(scene, "Wall", Mesh::Box({16.0f, 2.6f, 0.5f}), {0.0f, 1.3f, 11.0f},
                             Textured(Color(0.70f, 0.70f, 0.72f), ProceduralTexture::Noise, {8.0f, 1.3f}, 0.3f));
    wall.SetTag("Wall");
    auto glossy = Material::Create(Color(0.92f, 0.92f, 0.95f));
    glossy->smoothness = 0.8f;
    Solid(scene, "Ball", Mesh::Sphere(0.5f), {-2.6f, 0.5f, -1.5f}, glossy);
    Solid(scene, "Barrel", Mesh::Cylinder(0.4f, 1.2f), {3.8f, 0.6f, 1.2f}, Material::Create(Color(0.25f, 0.55f, 0.30f)));
}

// The root stands on the floor and the parts hang from it at local heights, so the figure can be
// moved as one. The bar is returned for the showcase to animate.
WorldBar& AddFigure(Scene& scene) {
    GameObject& bot = scene.CreateGameObject("Bot");
    bot.transform().SetPosition({0.6f, 0.0f, 2.2f});
    bot.SetTag("Red");
    Solid(scene, "Body", Mesh::Capsule(0.35f, 1.8f), {0.0f, 0.9f, 0.0f}, Material::Create(Color(0.78f, 0.30f, 0.26f)),
          &bot.transform());
    auto visor = Material::Create(Color(0.1f, 0.1f, 0.12f));
    visor->emissive = Color(0.1f, 0.75f, 0.9f);
    visor->smoothness = 0.9f;
    // Placed on the negative z side, which faces the main camera. Its front is at -0.27 - 0.1 =
    // -0.37, just outside the body's radius of 0.35; any deeper and the capsule would swallow it.
    Solid(scene, "Visor", Mesh::Box({0.46f, 0.14f, 0.2f}), {0.0f, 1.45f, -0.27f}, visor, &bot.transform());

    GameObject& label = scene.CreateGameObject("Name", &bot.transform());
    label.transform().SetLocalPosition({0.0f, 2.25f, 0.0f});
    label.AddComponent<WorldLabel>("Sandbox Bot");
    GameObject& barObject = scene.CreateGameObject("Health", &bot.transform());
    barObject.transform().SetLocalPosition({0.0f, 2.02f, 0.0f});
    WorldBar& bar = barObject.AddComponent<WorldBar>();
    bar.fill = 0.75f;
    return bar;
}

ParticleSystem& AddCameras(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 3.4f, -8.5f});
    cam.transform().LookAt({0.0f, 0.9f, 2.5f});
    Camera& main = cam.AddComponent<Camera>();
    // The counterpart of the weapon camera's mask below: without it the held weapon would be drawn
    // by both cameras.
    main.cullingMask = LayerMask::Everything & ~LayerMask::Bit(kWeaponLayer);

    // A child of the main camera with no offset of its own, so it shares the viewpoint and follows
    // each move.
    GameObject& weaponCam = scene.CreateGameObject("Weapon Camera", &cam.transform());
    Camera& wc = weaponCam.AddComponent<Camera>();
    wc.depth = 1.0f;
    // Clears depth and keeps the colours, so the picture of the main camera stays behind the
    // weapon and nearby scenery cannot cut into it.
    wc.clearFlags = CameraClearFlags::Depth;
    wc.cullingMask = LayerMask::Bit(kWeaponLayer);
    wc.fieldOfView = 50.0f;
    wc.nearClipPlane = 0.02f;

    auto gunMetal = Material::Create(Color(0.22f, 0.23f, 0.26f));
    gunMetal->smoothness = 0.7f;
    GameObject& gun = scene.CreateGameObject("Held Weapon", &weaponCam.transform());
    gun.transform().SetLocalPosition({0.24f, -0.18f, 0.72f});
    gun.transform().SetLocalRotation(Quat::Euler(0.0f, -4.0f, 0.0f));
    Solid(scene, "Receiver", Mesh::Box({0.07f, 0.09f, 0.34f}), Vec3::zero, gunMetal, &gun.transform());
    Solid(scene, "Grip", Mesh::Box({0.05f, 0.12f, 0.06f}), {0.0f, -0.09f, -0.09f}, gunMetal, &gun.transform());
    GameObject& barrel = Solid(scene, "Barrel", Mesh::Cylinder(0.018f, 0.26f, 12), {0.0f, 0.02f, 0.28f}, gunMetal,
                               &gun.transform());
    // The cylinder's length runs along y; a quarter turn about x lays it along z, the way the gun
    // points.
    barrel.transform().SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    GameObject& muzzle = scene.CreateGameObject("Muzzle", &gun.transform());
    // On the barrel's axis and just past its end: the barrel is centred at 0.28 and 0.26 long, so
    // it ends at 0.41, and the flash starts at 0.42.
    muzzle.transform().SetLocalPosition({0.0f, 0.02f, 0.42f});
    ParticleSystem& flash = muzzle.AddComponent<ParticleSystem>(ParticlePresets::MuzzleFlash());
    // Keeps live particles attached to the gun when the camera turns, instead of leaving them
    // behind in the world.
    flash.settings.simulationSpace = ParticleSpace::Local;
    // Has to come after the last part is attached, since it reaches the children present at that
    // moment. A part added later would miss the weapon layer and so the weapon camera.
    gun.SetLayerRecursively(kWeaponLayer);
    return flash;
}

Transform& AddEffects(Scene& scene) {
    GameObject& gas = scene.CreateGameObject("Gas Cloud");
    gas.transform().SetPosition({5.0f, 0.4f, 7.0f});
    ParticleSystem& cloud = gas.AddComponent<ParticleSystem>(ParticlePresets::GasCloud(1.4f));
    // The cloud starts by itself, whereas the muzzle flash is played by the showcase's timer.
    cloud.settings.playOnAwake = true;

    auto glow = Material::Create(Color(1.0f, 0.85f, 0.2f));
    glow->emissive = Color(0.6f, 0.45f, 0.0f);
    // The 0.4 cube is centred at 0.6, so it floats, and even its corners (about 0.35 from the
    // centre) stay clear of the floor as it spins.
    GameObject& pickup = Solid(scene, "Pickup", Mesh::Box(Vector3(0.4f)), {1.6f, 0.6f, -1.4f}, glow);

    // An objective marker floating in the air, always turned to the viewer.
    GameObject& marker = scene.CreateGameObject("Marker");
    marker.transform().SetPosition({-3.4f, 3.5f, 3.6f});
    SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.color = Color(0.95f, 0.3f, 0.8f);
    sprite.size = {0.5f, 0.5f};
    sprite.billboard = true;
    return pickup.transform();
}


// Wires the sandbox HUD: every widget answers the mouse (or a finger); the widgets' own interface
// sounds (the game's hook) are what a click is heard as.
class SandboxHud : public Component {
public:
    Ref<Text> status;
    Ref<Light> sun;
    int clicks = 0;

    void Click() {
        ++clicks;
        Show("Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
    }
    void SetSize(float value) {
        // The cast drops any fraction. The slider is set to whole numbers, so nothing is lost;
        // without that setting 6.9 would read as 6.
        Show("Slider at " + std::to_string(static_cast<int>(value)));
    }
    void SetShadows(bool on) {
        // Without a sun the shadow change is skipped, but the status line still reports the
        // switch.
        if (sun) sun->shadows = on ? LightShadows::Soft : LightShadows::None;
        Show(on ? "Shadows on" : "Shadows off");
    }

private:
    // There is a single status line, so each message replaces the one before it, whichever widget
    // sent it.
    void Show(const std::string& text) {
        if (status) status->text = text;
    }
};

void AddHud(Scene& scene) {
    Canvas& canvas = ScreenCanvas::Create(scene, "HUD");
    Image& panel = UiBuilder::CreateImage(canvas, "Panel", UiBuilder::style().panel, Sprite::RoundedRect(18.0f),
                                          {560.0f, 430.0f});
    RectTransform& pr = *panel.rectTransform();
    // Top right, where only sky is behind it.
    pr.SetAnchor({1.0f, 1.0f});
    // With anchor and pivot both in the top right corner, the offset below is a plain margin of 32
    // from the two screen edges, whatever the panel's size.
    pr.pivot = {1.0f, 1.0f};
    pr.anchoredPosition = {-32.0f, -32.0f};

    Text& title = UiBuilder::CreateText(panel, "Title", "<b>HEROFRONT</b> <color=#8fc4ff>sandbox</color>", 44.0f,
                                        TextAnchor::MiddleLeft, {500.0f, 70.0f});
    title.rectTransform()->anchoredPosition = {0.0f, 160.0f};
    Text& status = UiBuilder::CreateText(panel, "Status", "Click the button", 32.0f, TextAnchor::MiddleLeft,
                                         {500.0f, 50.0f});
    status.rectTransform()->anchoredPosition = {0.0f, 100.0f};
    Button& button = UiBuilder::CreateButton(panel, "Button", "CLICK ME", {300.0f, 84.0f});
    button.rectTransform()->anchoredPosition = {-100.0f, 20.0f};
    Slider& slider = UiBuilder::CreateSlider(panel, "Slider", 0.0f, 10.0f, 7.0f, {480.0f, 40.0f});
    slider.SetWholeNumbers(true);
    slider.rectTransform()->anchoredPosition = {0.0f, -70.0f};
    Toggle& toggle = UiBuilder::CreateToggle(panel, "Toggle", "Shadows", {480.0f, 64.0f});
    // Ticks the box without raising onValueChanged. The status line keeps its opening text until
    // somebody uses a widget.
    toggle.SetIsOnWithoutNotify(true);
    toggle.rectTransform()->anchoredPosition = {0.0f, -150.0f};

    SandboxHud& hud = canvas.gameObject().AddComponent<SandboxHud>();
    hud.status = status;
    // Finds the light made by AddLightAndFloor. If the HUD were built first, this would be null
    // and the toggle would change nothing but the text.
    hud.sun = scene.FindObjectOfType<Light>(true);
    button.onClick.AddListener(hud, &SandboxHud::Click);
    slider.onValueChanged.AddListener(hud, &SandboxHud::SetSize);
    toggle.onValueChanged.AddListener(hud, &SandboxHud::SetShadows);
}

}  // namespace

void BuildSandboxScene(Scene& scene) {
    RenderSettings::Of(scene);  // the defaults: a clear day
    AddLightAndFloor(scene);
    AddBoxes(scene);
    WorldBar& bar = AddFigure(scene);
    ParticleSystem& flash = AddCameras(scene);
    Transform& pickup = AddEffects(scene);

    AddHud(scene);

    // Comes last because it needs the bar, the flash and the pickup that the steps above return.
    GameObject& showcase = scene.CreateGameObject("Showcase");
    SandboxShowcase& s = showcase.AddComponent<SandboxShowcase>();
    s.pickup = pickup;
    s.bar = bar;
    s.muzzleFlash = flash;
}

}  // namespace hf
