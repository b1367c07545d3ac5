/*
 * Assembles the crosshair from plain images under one root object and wires them to the components
 * that animate them. CrosshairDot, ShootEffects and CrosshairFade all sit on the root and point at
 * the parts they drive, and Build returns the root and the first two so that the caller can
 * connect them to the guns.
 */
#include "scenes/hud/CrosshairHud.h"

#include "game/hud/CrosshairDot.h"
#include "game/hud/CrosshairFade.h"
#include "game/weapons/ShootEffects.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"

namespace hf {
namespace {

constexpr float kGap = 14.0f;        // from the centre to the inner end of a bar, reference pixels
constexpr float kBarLength = 18.0f;
constexpr float kBarWidth = 4.0f;
constexpr float kDotSize = 8.0f;
constexpr float kMarkerOffset = 16.0f;

// Raycasts are switched off so the bar lets pointers through to the controls under it. The angle
// is in degrees about the z axis.
Image& Bar(Component& parent, const char* name, const Vector2& size, const Vector2& position, const Color& color,
           float angle = 0.0f) {
    Image& bar = UiBuilder::CreateImage(parent, name, color, nullptr, size);
    bar.raycastTarget = false;
    bar.rectTransform()->anchoredPosition = position;
    if (angle != 0.0f) bar.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    return bar;
}

void BuildBars(Component& root) {
    const Color white{1.0f, 1.0f, 1.0f, 0.85f};
    // Bars are placed by their centres: 14 + 18 / 2 = 23, so each one reaches from 14 to 32 units
    // from the middle.
    const float along = kGap + kBarLength * 0.5f;
    Bar(root, "Up", {kBarWidth, kBarLength}, {0.0f, along}, white);
    Bar(root, "Down", {kBarWidth, kBarLength}, {0.0f, -along}, white);
    Bar(root, "Left", {kBarLength, kBarWidth}, {-along, 0.0f}, white);
    Bar(root, "Right", {kBarLength, kBarWidth}, {along, 0.0f}, white);
}

CrosshairDot& BuildDot(Component& root) {
    Image& image = UiBuilder::CreateImage(root, "Dot", Color::white, Sprite::Circle(), {kDotSize, kDotSize});
    image.raycastTarget = false;
    auto& dot = root.gameObject().AddComponent<CrosshairDot>();
    // The component drives the image's transform, so its scaling leaves the bars and the root
    // alone.
    dot.dot = &image.transform();
    dot.normal = 1.0f;
    dot.shoot = 1.8f;
    dot.speed = 12.0f;
    return dot;
}

// Four diagonal bars just outside the crosshair, red so a hit reads at a glance.
ShootEffects& BuildHitMarker(Component& root) {
    RectTransform& marker = UiBuilder::CreateRect(root, "HitMarker", {80.0f, 80.0f});
    const Color red{1.0f, 0.3f, 0.25f, 1.0f};
    const float d = kMarkerOffset;
    // Each bar is tilted along its own diagonal, so all four point at the centre: 45 degrees for
    // the pair from lower left to upper right, -45 for the other pair.
    Bar(marker, "UpperRight", {kBarLength, kBarWidth}, {d, d}, red, 45.0f);
    Bar(marker, "LowerLeft", {kBarLength, kBarWidth}, {-d, -d}, red, 45.0f);
    Bar(marker, "UpperLeft", {kBarLength, kBarWidth}, {-d, d}, red, -45.0f);
    Bar(marker, "LowerRight", {kBarLength, kBarWidth}, {d, -d}, red, -45.0f);
    marker.gameObject().SetActive(false);
    // Added to the root and not to the marker, because the marker starts inactive and the
    // component has to stay active to show it.
    auto& effects = root.gameObject().AddComponent<ShootEffects>();
    effects.crosshair = &marker.gameObject();
    return effects;
}

}  // namespace

CrosshairParts CrosshairHud::Build(Component& canvas) {
    RectTransform& root = UiBuilder::CreateRect(canvas, "Crosshair", {120.0f, 120.0f});
    BuildBars(root);
    CrosshairParts parts;
    parts.root = &root.gameObject();
    parts.dot = &BuildDot(root);
    parts.hitMarker = &BuildHitMarker(root);
    // One CanvasGroup on the root covers the bars, the dot and the hit marker, so they fade
    // together.
    root.gameObject().AddComponent<CrosshairFade>().group = &root.gameObject().AddComponent<CanvasGroup>();
    return parts;
}

}  // namespace hf
