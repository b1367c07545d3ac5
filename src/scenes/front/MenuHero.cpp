#include "scenes/front/MenuHero.h"

#include <string>

#include "game/match/TeamColors.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "scenes/match/BotFigure.h"

namespace hf {
namespace {

GameObject& Part(GameObject& parent, const char* name, const Vector3& local, const Vector3& euler = Vec3::zero) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

// A slow turn on the spot, so the hero shows every side.
std::shared_ptr<const AnimatorController> TurnController() {
    static const auto controller = AnimatorController::Builder()
        .State("turn", 12.0f).Loop().Rotate("Figure", {0.0f, 200.0f, 0.0f}, {0.0f, 560.0f, 0.0f}, 0.0f, 12.0f)
        .Build();
    return controller;
}

// The hero's headgear over the face, as the figure wears it (unit square, y up; the head's
// oval spans 0.2..0.8 across and 0.12..0.76 up).
void Headgear(Sprite& s, int hero, const Color& accent) {
    const Color dark = BotFigure::Dark();
    switch (hero) {
        case 0:  // visored helmet
            s.AddEllipse({0.17f, 0.58f, 0.66f, 0.36f}, accent).AddRect({0.22f, 0.58f, 0.56f, 0.06f}, 0.0f, dark);
            break;
        case 1:  // a crest of tall fins
            s.AddPolygon({{0.45f, 0.7f}, {0.55f, 0.7f}, {0.53f, 0.98f}, {0.47f, 0.98f}}, accent)
                .AddPolygon({{0.33f, 0.66f}, {0.42f, 0.7f}, {0.36f, 0.9f}, {0.3f, 0.86f}}, accent)
                .AddPolygon({{0.58f, 0.7f}, {0.67f, 0.66f}, {0.7f, 0.86f}, {0.64f, 0.9f}}, accent);
            break;
        case 2:  // a mane round the head, drawn behind the face
            break;
        default:  // a wide-brimmed hat and a beaked mask
            s.AddRect({0.06f, 0.66f, 0.88f, 0.07f}, 0.0f, dark)
                .AddRect({0.3f, 0.72f, 0.4f, 0.2f}, 0.0f, accent)
                .AddPolygon({{0.44f, 0.36f}, {0.56f, 0.36f}, {0.5f, 0.24f}}, BotFigure::Light());
            break;
    }
}

}  // namespace

Color MenuHeroColor(int hero) { return BotFigure::Accent(hero); }

GameObject& BuildMenuHero(Scene&, GameObject& parent, int hero) {
    // The figure's origin is 1.5 above its feet: the feet stand on the stage floor at y -1.
    GameObject& model = Part(parent, ("Hero " + std::to_string(hero)).c_str(), {0.9f, 0.5f, 0.0f});
    BotFigure::Build(model, hero, TeamColors::Of(true, TeamRole::Body));
    // At ease: feet apart, the gun held low so the face stays in view.
    Transform* figure = model.transform().Find("Figure");
    figure->SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    figure->Find("LegL")->SetLocalEulerAngles({0.0f, 0.0f, -6.0f});
    figure->Find("LegR")->SetLocalEulerAngles({0.0f, 0.0f, 6.0f});
    figure->Find("Gun")->SetLocalEulerAngles({30.0f, -25.0f, 0.0f});
    model.AddComponent<Animator>(TurnController());
    model.SetActive(false);
    return model;
}

SpriteRef HeroPortrait(int hero) {
    hero = ((hero % BotFigure::kHeroLooks) + BotFigure::kHeroLooks) % BotFigure::kHeroLooks;
    const Color accent = BotFigure::Accent(hero);
    const Color dark = BotFigure::Dark();
    const Color light = BotFigure::Light();
    auto s = std::make_shared<Sprite>("Portrait " + std::to_string(hero));
    s->AddEllipse({0.0f, 0.0f, 1.0f, 1.0f}, Color{0.12f, 0.16f, 0.26f, 1.0f});
    // The chest and its accent plate below the head.
    const Color body = TeamColors::Of(true, TeamRole::Body);
    s->AddRect({0.2f, 0.0f, 0.6f, 0.16f}, 0.0f, Color{body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, 1.0f})
        .AddRect({0.4f, 0.0f, 0.2f, 0.12f}, 0.0f, accent);
    if (hero == 2) s->AddEllipse({0.1f, 0.08f, 0.8f, 0.78f}, accent);
    s->AddEllipse({0.2f, 0.12f, 0.6f, 0.64f}, BotFigure::Skin());
    for (const float side : {-1.0f, 1.0f}) {
        const float x = 0.5f + side * 0.125f;
        s->AddRect({x - 0.06f, 0.44f, 0.12f, 0.08f}, 0.0f, light)
            .AddRect({x - 0.03f, 0.445f, 0.06f, 0.07f}, 0.0f, dark)
            .AddLine({x - 0.065f, 0.565f - side * 0.008f}, {x + 0.065f, 0.565f + side * 0.008f}, 3.0f, dark);
    }
    s->AddRect({0.42f, 0.25f, 0.16f, 0.035f}, 0.0f, dark);
    Headgear(*s, hero, accent);
    return s;
}

}  // namespace hf
