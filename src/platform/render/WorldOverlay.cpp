#include "platform/render/WorldOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldBar.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/UiContext.h"

namespace hf {
namespace {

int& PainterId() {
    static int id = 0;
    return id;
}

// Pixels one world unit covers at `distance` in front of the camera.
float PixelsPerUnit(const Camera& cam, float screenHeight, float distance) {
    const float halfFov = std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return screenHeight / (2.0f * std::tan(halfFov) * std::max(distance, 1e-3f));
}

bool OnScreen(const Vector2& center, const Vector2& size, const Vector2& screen) {
    return center.x + size.x * 0.5f >= 0.0f && center.x - size.x * 0.5f <= screen.x &&
           center.y + size.y * 0.5f >= 0.0f && center.y - size.y * 0.5f <= screen.y;
}

// Where an object's overlay anchor lands; false when the camera cannot show it.
bool Project(const Camera& cam, const Component& c, const Vector3& offset, float maxDistance, const Vector2& screen,
             Vector3& out) {
    if (!c.isActiveAndEnabled() || !cam.Sees(c.gameObject().layer())) return false;
    out = cam.WorldToScreenPoint(c.transform().position() + offset, screen);
    return out.z > cam.nearClipPlane && out.z <= maxDistance;
}

ImU32 Packed(const Color& c) { return c.ToAbgr32(); }

void PaintLabel(ImDrawList& dl, const WorldOverlayItem& item, float screenHeight) {
    ImFont* font = UiContext::Font(item.bold);
    const ImVec2 pos(item.center.x - item.size.x * 0.5f, screenHeight - item.center.y - item.size.y * 0.5f);
    const float px = item.size.y;
    if (item.outline) {
        const ImU32 rim = Packed(Color(0.0f, 0.0f, 0.0f, 0.75f * item.color.a));
        const float o = std::max(1.0f, px / 16.0f);
        for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)}) {
            dl.AddText(font, px, ImVec2(pos.x + d.x, pos.y + d.y), rim, item.text.c_str());
        }
    }
    dl.AddText(font, px, pos, Packed(item.color), item.text.c_str());
}

void PaintBar(ImDrawList& dl, const WorldOverlayItem& item, float screenHeight) {
    const float left = item.center.x - item.size.x * 0.5f;
    const float top = screenHeight - item.center.y - item.size.y * 0.5f;
    const ImVec2 a(std::round(left), std::round(top));
    const ImVec2 b(std::round(left + item.size.x), std::round(top + item.size.y));
    dl.AddRectFilled(a, b, Packed(item.backgroundColor));
    const float inset = item.size.y >= 6.0f ? 1.0f : 0.0f;
    const float innerWidth = (b.x - a.x) - 2.0f * inset;
    if (item.fill > 0.0f && innerWidth > 0.0f) {
        dl.AddRectFilled(ImVec2(a.x + inset, a.y + inset), ImVec2(a.x + inset + innerWidth * item.fill, b.y - inset),
                         Packed(item.color));
    }
}

}  // namespace

void WorldOverlay::Install() {
    if (PainterId() != 0) return;
    PainterId() = UiContext::AddPainter(kPainterOrder, [](Scene& scene, ImDrawList& dl, const Vector2& size) {
        Paint(scene, dl, size);
    });
}

void WorldOverlay::Uninstall() {
    if (PainterId() == 0) return;
    UiContext::RemovePainter(PainterId());
    PainterId() = 0;
}

bool WorldOverlay::installed() { return PainterId() != 0; }

std::vector<WorldOverlayItem> WorldOverlay::Collect(Scene& scene, const Vector2& screen) {
    std::vector<WorldOverlayItem> items;
    Camera* cam = Camera::main(scene);
    if (!cam) return items;
    for (WorldLabel* label : scene.FindObjectsOfType<WorldLabel>()) {
        Vector3 p;
        if (label->text.empty() || !Project(*cam, *label, label->offset, label->maxDistance, screen, p)) continue;
        WorldOverlayItem item;
        item.kind = WorldOverlayItem::Kind::Label;
        item.distance = p.z;
        item.center = Vector2(p);
        const float px = std::clamp(label->worldHeight * PixelsPerUnit(*cam, screen.y, p.z), label->minPixelSize,
                                    label->maxPixelSize);
        item.size = Vector2(UiContext::MeasureText(label->text, px, label->bold).x, px);
        item.color = label->color;
        item.text = label->text;
        item.bold = label->bold;
        item.outline = label->outline;
        if (OnScreen(item.center, item.size, screen)) items.push_back(std::move(item));
    }
    for (WorldBar* bar : scene.FindObjectsOfType<WorldBar>()) {
        Vector3 p;
        if (bar->worldSize.x <= 0.0f || bar->worldSize.y <= 0.0f ||
            !Project(*cam, *bar, bar->offset, bar->maxDistance, screen, p)) {
            continue;
        }
        WorldOverlayItem item;
        item.kind = WorldOverlayItem::Kind::Bar;
        item.distance = p.z;
        item.center = Vector2(p);
        const float h = std::clamp(bar->worldSize.y * PixelsPerUnit(*cam, screen.y, p.z), bar->minPixelHeight,
                                   bar->maxPixelHeight);
        item.size = Vector2(h * bar->worldSize.x / bar->worldSize.y, h);
        item.fill = std::clamp(bar->fill, 0.0f, 1.0f);
        item.color = bar->color;
        item.backgroundColor = bar->backgroundColor;
        if (OnScreen(item.center, item.size, screen)) items.push_back(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldOverlayItem& a, const WorldOverlayItem& b) { return a.distance > b.distance; });
    return items;
}

void WorldOverlay::Paint(Scene& scene, ImDrawList& drawList, const Vector2& screenSize) {
    for (const WorldOverlayItem& item : Collect(scene, screenSize)) {
        if (item.kind == WorldOverlayItem::Kind::Label) {
            PaintLabel(drawList, item, screenSize.y);
        } else {
            PaintBar(drawList, item, screenSize.y);
        }
    }
}

}  // namespace hf
