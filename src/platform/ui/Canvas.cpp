/*
 * Works out how many screen pixels one reference pixel covers and places the canvas area with that
 * factor. ScaleFactorFor is the single source of the scale: size() and RootPlacement both divide
 * the screen by it, so they agree for the same screen. Enabling and disabling add and remove the
 * canvas in the scene's UI state.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/ui/UiSceneState.h"

namespace hf {
namespace {
constexpr float kMinimumScale = 1e-4f;

Vector2 CurrentScreen() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Canvas::Canvas() {
    static uint64_t next = 0;
    serial_ = ++next;
}

void Canvas::OnEnable() { scene().extension<UiSceneState>().AddCanvas(*this); }

void Canvas::OnDisable() { scene().extension<UiSceneState>().RemoveCanvas(*this); }

float Canvas::ScaleFactorFor(const Vector2& screenSize) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f &&
        screenSize.x > 0.0f && screenSize.y > 0.0f) {
        const float w = screenSize.x / referenceResolution.x;
        const float h = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t = Mathf::Clamp01(matchWidthOrHeight);
                // Blending logarithms treats doubling and halving as equal steps: with w = 2, h =
                // 0.5 and t = 0.5 the result is 1, where a plain average gives 1.25.
                s = std::exp2(Mathf::Lerp(std::log2(w), std::log2(h), t));
                break;
            }
            case ScreenMatchMode::Expand: s = std::min(w, h); break;
            case ScreenMatchMode::Shrink: s = std::max(w, h); break;
        }
    }
    // The floor also covers a zero or negative scaleFactor, keeping the divisions by the scale
    // valid.
    return std::max(s, kMinimumScale);
}

float Canvas::currentScaleFactor() const { return ScaleFactorFor(CurrentScreen()); }

Vector2 Canvas::size() const { return CurrentScreen() / currentScaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform::Placement Canvas::RootPlacement(const Vector2& screenSize) const {
    const float s = ScaleFactorFor(screenSize);
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 pivot = own ? own->pivot : Vector2(0.5f);
    const Vector2 size = screenSize / s;
    RectTransform::Placement p;
    // The frame is in screen pixels, the rect in reference pixels around the pivot. A 3840x2160
    // screen at scale 2 with a centred pivot gives frame pivot (1920, 1080) and a 1920x1080 rect
    // starting at (-960, -540).
    p.frame.pivot = screenSize * pivot;
    p.frame.scale = Vector2(s);
    p.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return p;
}

}  // namespace hf
