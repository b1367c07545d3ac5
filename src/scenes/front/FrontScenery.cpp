#include "scenes/front/FrontScenery.h"

#include "game/progression/Currency.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Ui.h"
#include "scenes/front/BalanceLabel.h"
#include "scenes/ScreenCanvas.h"

namespace hf {
namespace {
Text& TopLabel(Canvas& canvas, const char* name, const std::string& text, float size, float y) {
    Text& t = UiBuilder::CreateText(canvas, name, text, size, TextAnchor::MiddleCenter, {1600.0f, 90.0f});
    t.raycastTarget = false;
    RectTransform& r = *t.rectTransform();
    r.SetAnchor({0.5f, 1.0f});
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, y};
    return t;
}
}  // namespace

Currency& FrontScenery::Stage(Scene& scene, bool writeFirstLaunch) {
    if (writeFirstLaunch) FirstLaunchGuard::WriteDefaultsIfFresh();
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 1.5f, -5.0f});
    eye.transform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    eye.AddComponent<Camera>();
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>().shadows = LightShadows::None;
    Currency& currency = scene.CreateGameObject("Currency").AddComponent<Currency>();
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
