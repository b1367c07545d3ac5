#include "scenes/front/MenuHero.h"

#include <array>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

Color Palette(int hero) {
    static const std::array<Color, 4> colors{{{0.25f, 0.5f, 0.95f, 1.0f},
                                              {0.3f, 0.75f, 0.45f, 1.0f},
                                              {0.95f, 0.7f, 0.2f, 1.0f},
                                              {0.65f, 0.35f, 0.85f, 1.0f}}};
    return colors[static_cast<size_t>(hero) % colors.size()];
}

GameObject& Part(GameObject& parent, const char* name, const Vector3& local, const Vector3& euler = Vec3::zero) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

void Solid(GameObject& o, std::shared_ptr<Mesh> mesh, const Color& color) {
    o.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
}

// A slow turn on the spot, so the hero shows every side.
std::shared_ptr<const AnimatorController> TurnController() {
    static const auto controller = AnimatorController::Builder()
        .State("turn", 12.0f).Loop().Rotate("Figure", {0.0f, 200.0f, 0.0f}, {0.0f, 560.0f, 0.0f}, 0.0f, 12.0f)
        .Build();
    return controller;
}

}  // namespace

Color MenuHeroColor(int hero) { return Palette(hero); }

GameObject& BuildMenuHero(Scene&, GameObject& parent, int hero) {
    const Color skin{0.93f, 0.78f, 0.64f, 1.0f};
    const Color dark{0.16f, 0.17f, 0.19f, 1.0f};
    const Color color = Palette(hero);
    GameObject& model = Part(parent, ("Hero " + std::to_string(hero)).c_str(), {0.9f, 0.55f, 0.0f});
    GameObject& figure = Part(model, "Figure", Vec3::zero, {0.0f, 200.0f, 0.0f});
    Solid(Part(figure, "Torso", {0.0f, -0.25f, 0.0f}), Mesh::Capsule(0.3f, 0.95f), color);
    GameObject& head = Part(figure, "Head", {0.0f, 0.38f, 0.0f});
    Solid(head, Mesh::Sphere(0.2f), skin);
    Solid(Part(head, "Visor", {0.0f, 0.02f, 0.16f}), Mesh::Box({0.28f, 0.09f, 0.08f}), dark);
    for (const float side : {-0.14f, 0.14f}) {
        GameObject& hip = Part(figure, side < 0.0f ? "LegL" : "LegR", {side, -0.7f, 0.0f});
        Solid(Part(hip, "Leg", {0.0f, -0.42f, 0.0f}), Mesh::Box({0.18f, 0.84f, 0.2f}), color);
    }
    for (const float side : {-0.36f, 0.36f}) {
        GameObject& arm = Part(figure, side < 0.0f ? "ArmL" : "ArmR", {side, 0.0f, 0.0f}, {-40.0f, 0.0f, 0.0f});
        Solid(Part(arm, "Arm", {0.0f, -0.3f, 0.0f}), Mesh::Box({0.14f, 0.6f, 0.14f}), color);
    }
    Solid(Part(figure, "Gun", {0.1f, -0.25f, 0.35f}), Mesh::Box({0.1f, 0.14f, 0.7f}), dark);
    model.AddComponent<Animator>(TurnController());
    model.SetActive(false);
    return model;
}

}  // namespace hf
