/*
 * Draws the world's labels, bars and tags as flat shapes over the main camera's view. Install
 * registers a painter with UiContext; when it runs, Paint asks Collect for the items and draws
 * each by its kind. Collect projects the components, sizes them by distance, drops those off
 * screen or hidden, thins crowded tags and sorts the rest from far to near. Item positions are
 * pixels with y up from the bottom; the paint functions flip them to ImGui's y-down coordinates.
 * Fades behind walls live in the scene's WorldOcclusion, so collecting also advances them.
 */
#include "platform/render/WorldOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldBar.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldOcclusion.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/render/WorldTag.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiContext.h"

namespace hf {
namespace {

// Id of the registered painter, shared by Install, Uninstall and installed; 0 stands for none.
int& PainterId() {
    static int id = 0;
    return id;
}

// The enabled components of active objects, in creation order (as a scan of the scene gives).
template <class T>
const std::vector<T*>& Live(const Scene& scene) {
    // Static, so the reference returned for a scene without a list stays valid after the call.
    static const std::vector<T*> none;
    const auto* list = LiveComponents<T>::Find(scene);
    return list ? list->items() : none;
}

// Pixels one world unit covers at `distance` in front of the camera.
float PixelsPerUnit(const Camera& cam, float screenHeight, float distance) {
    // The view is 2 * distance * tan(half angle) units high. At 90 degrees, 1080 pixels and a
    // distance of 10 that is 20 units, so 54 pixels a unit. The clamps keep the tangent finite and
    // positive and the divisor above zero.
    const float halfFov = std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return screenHeight / (2.0f * std::tan(halfFov) * std::max(distance, 1e-3f));
}

// True as soon as any part of the box touches the screen, so items slide out at the edges instead
// of vanishing when their centre leaves.
bool OnScreen(const Vector2& center, const Vector2& size, const Vector2& screen) {
    return center.x + size.x * 0.5f >= 0.0f && center.x - size.x * 0.5f <= screen.x &&
           center.y + size.y * 0.5f >= 0.0f && center.y - size.y * 0.5f <= screen.y;
}

// Where an object's overlay anchor lands; false when the camera cannot show it.
bool Project(const Camera& cam, const Component& c, const Vector3& offset, float maxDistance, const Vector2& screen,
             Vector3& out) {
    if (!c.isActiveAndEnabled() || !cam.Sees(c.gameObject().layer())) return false;
    out = cam.WorldToScreenPoint(c.transform().position() + offset, screen);
    // z is the distance in front of the camera. The near-plane test drops points behind it, which
    // a projection could otherwise place on screen.
    return out.z > cam.nearClipPlane && out.z <= maxDistance;
}

// How much of an on-screen item the level leaves showing, 0..1 (see WorldOcclusion).
float Unhidden(Scene& scene, const Camera& cam, const Component& owner, const Vector3& offset) {
    // Uses the same anchor as Project. Call it only for items that passed the on-screen test: it
    // may cast a ray, and being asked is what keeps an item's fade running from frame to frame.
    return WorldOcclusion::Of(scene).Visibility(scene, owner, cam.transform().position(),
                                               owner.transform().position() + offset);
}

ImU32 Packed(const Color& c) { return c.ToAbgr32(); }

void PaintLabel(ImDrawList& dl, const WorldOverlayItem& item, float screenHeight) {
    ImFont* font = UiContext::Font(item.bold);
    // Flips y to get the top left corner: on a 1080 pixel screen, a centre at 1000 and a height of
    // 20 give a top of 70.
    const ImVec2 pos(item.center.x - item.size.x * 0.5f, screenHeight - item.center.y - item.size.y * 0.5f);
    const float px = item.size.y;
    if (item.outline) {
        // The rim takes its alpha from the text, so both fade out together.
        const ImU32 rim = Packed(Color(0.0f, 0.0f, 0.0f, 0.75f * item.color.a));
        const float o = std::max(1.0f, px / 16.0f);
        // Four shifted copies make the rim; the text itself must come last to lie on top of them.
        for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)}) {
            dl.AddText(font, px, ImVec2(pos.x + d.x, pos.y + d.y), rim, item.text.c_str());
        }
    }
    dl.AddText(font, px, pos, Packed(item.color), item.text.c_str());
}

void PaintBar(ImDrawList& dl, const WorldOverlayItem& item, float screenHeight) {
    const float left = item.center.x - item.size.x * 0.5f;
    const float top = screenHeight - item.center.y - item.size.y * 0.5f;
    // Whole pixels keep the edges sharp and stop a slowly moving bar from shimmering.
    const ImVec2 a(std::round(left), std::round(top));
    const ImVec2 b(std::round(left + item.size.x), std::round(top + item.size.y));
    dl.AddRectFilled(a, b, Packed(item.backgroundColor));
    // Thin bars get no border: at 5 pixels it would leave only 3 for the fill.
    const float inset = item.size.y >= 6.0f ? 1.0f : 0.0f;
    const float innerWidth = (b.x - a.x) - 2.0f * inset;
    if (item.fill > 0.0f && innerWidth > 0.0f) {
        dl.AddRectFilled(ImVec2(a.x + inset, a.y + inset), ImVec2(a.x + inset + innerWidth * item.fill, b.y - inset),
                         Packed(item.color));
    }
}


// Proportions of a tag, from the name's pixel height.
constexpr float kBarHeight = 0.8f;   // the bar's height
// For a name 20 pixels high the bar is 88 by 16 pixels and the number about 13 high.
constexpr float kBarWidth = 4.4f;    // its width
constexpr float kGap = 0.12f;        // between the name and the bar
constexpr float kValueSize = 0.82f;  // the number's height, of the bar's

// The first usable name in list order wins. Empty text and text of spaces alone are passed over,
// and without a usable name the tag is not shown at all.
const WorldLabel* NameOf(const WorldTag& tag) {
    for (const Ref<WorldLabel>& l : tag.names) {
        if (l && l->isActiveAndEnabled() && l->text.find_first_not_of(' ') != std::string::npos) return l.Get();
    }
    return nullptr;
}

float Fade(const WorldTag& tag, float distance) {
    if (distance <= tag.fadeStart) return 1.0f;
    // With a start of 40 and a limit of 80, a tag at 60 shows at half strength. The floor keeps
    // the division valid when the two distances are equal or swapped.
    const float span = std::max(tag.maxDistance - tag.fadeStart, 1e-3f);
    return std::clamp(1.0f - (distance - tag.fadeStart) / span, 0.0f, 1.0f);
}

// Fills in the item for one tag; on false the item may be half filled and must be thrown away.
bool MakeTag(const Camera& cam, const WorldTag& tag, const Vector2& screen, WorldOverlayItem& item) {
    const WorldLabel* name = NameOf(tag);
    Vector3 p;
    if (!name || !Project(cam, tag, tag.offset, tag.maxDistance, screen, p)) return false;
    item.kind = WorldOverlayItem::Kind::Tag;
    item.distance = p.z;
    item.center = Vector2(p);
    // The name's height in pixels sets the scale of the whole tag; bar, gap and number are
    // fractions of it.
    const float px = std::clamp(tag.worldHeight * PixelsPerUnit(cam, screen.y, p.z), tag.minPixelSize, tag.maxPixelSize);
    item.textSize = px;
    item.text = name->text;
    item.color = name->color;
    // An absent or inactive number becomes an empty string, which makes PaintTag stop after the
    // bar.
    item.value = tag.value && tag.value->isActiveAndEnabled() ? tag.value->text : std::string();
    // The fill is read from the x scale of the bar's own object, so a scale of 0.35 shows 35
    // percent. A tag without a bar shows a full white one.
    item.fill = tag.bar ? std::clamp(tag.bar->transform().localScale().x, 0.0f, 1.0f) : 1.0f;
    item.barColor = tag.bar ? tag.bar->color : Color::white;
    item.backgroundColor = tag.backgroundColor;
    item.alpha = Fade(tag, p.z);
    // The wider of name and bar. The name is measured bold because PaintTag draws it bold.
    const float width = std::max(UiContext::MeasureText(item.text, px, true).x, px * kBarWidth);
    // Covers name, gap and bar: 38.4 pixels for a name of 20. Thinning relies on this box, so it
    // must match what PaintTag draws.
    item.size = Vector2(width, px * (1.0f + kGap + kBarHeight));
    return item.alpha > 0.0f && OnScreen(item.center, item.size, screen);
}

bool Crowds(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    // Measured against the smaller box, so a small far tag cannot disappear behind a large one
    // unnoticed. If the smaller covers 1000 square pixels, sharing more than 200 counts as
    // crowding.
    const float smaller = std::min(a.width * a.height, b.width * b.height);
    return i.width * i.height > 0.2f * smaller;
}

// Nearest first: a tag that crowds a nearer one, or covers a HUD widget, is left out.
void AddTags(Scene& scene, const Camera& cam, const Vector2& screen, std::vector<WorldOverlayItem>& items) {
    std::vector<WorldOverlayItem> tags;
    for (WorldTag* tag : Live<WorldTag>(scene)) {
        WorldOverlayItem item;
        if (!MakeTag(cam, *tag, screen, item)) continue;
        // Hidden ones crowd nothing out, so the check comes before the thinning.
        item.alpha *= Unhidden(scene, cam, *tag, tag->offset);
        if (item.alpha > 0.0f) tags.push_back(std::move(item));
    }
    // Leaves before the blockers are gathered, which only tags need.
    if (tags.empty()) return;
    std::vector<Rect> blocked;
    for (WorldOverlayBlocker* b : Live<WorldOverlayBlocker>(scene)) {
        // Without a RectTransform a blocker has no area to keep free and is skipped.
        if (auto* r = b->GetComponent<RectTransform>(); r && b->isActiveAndEnabled()) blocked.push_back(r->GetScreenRect());
    }
    // Stable, so of two tags equally far away the one created first wins each time and they do not
    // swap from frame to frame.
    std::stable_sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    std::vector<Rect> kept;
    for (WorldOverlayItem& tag : tags) {
        const Rect area = WorldOverlay::Area(tag);
        const auto hits = [&](const Rect& r) { return r.Overlaps(area); };
        // Any overlap with a blocker drops the tag, while tags among themselves may share up to a
        // fifth.
        if (std::any_of(blocked.begin(), blocked.end(), hits)) continue;
        // Compares with kept tags only, so one that was dropped does not push out those behind it.
        if (std::any_of(kept.begin(), kept.end(), [&](const Rect& r) { return Crowds(r, area); })) continue;
        kept.push_back(area);
        items.push_back(std::move(tag));
    }
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// `pos` is the top left corner in ImGui coordinates. As in PaintLabel, the rim goes down first and
// the text over it.
void OutlinedText(ImDrawList& dl, ImFont* font, float px, const ImVec2& pos, const Color& color, const char* text) {
    const ImU32 rim = Packed(Color(0.0f, 0.0f, 0.0f, 0.8f * color.a));
    const float o = std::max(1.0f, px / 16.0f);
    for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)}) {
        dl.AddText(font, px, ImVec2(pos.x + d.x, pos.y + d.y), rim, text);
    }
    dl.AddText(font, px, pos, Packed(color), text);
}

// The name centred on top; under it a rounded dark backing with the fill inset and the
// number centred inside.
void PaintTag(ImDrawList& dl, const WorldOverlayItem& item, float screenHeight) {
    const float px = item.textSize;
    const float top = std::round(screenHeight - item.center.y - item.size.y * 0.5f);
    ImFont* font = UiContext::Font(true);
    // Measured again for centring, since the item's width may be that of the bar.
    const float nameWidth = UiContext::MeasureText(item.text, px, true).x;
    OutlinedText(dl, font, px, ImVec2(std::round(item.center.x - nameWidth * 0.5f), top), Faded(item.color, item.alpha),
                 item.text.c_str());
    const float barW = std::round(px * kBarWidth);
    const float barH = std::round(px * kBarHeight);
    // The bar starts below name and gap: for a name of 20, round(22.4) puts it 22 pixels under the
    // top.
    const ImVec2 a(std::round(item.center.x - barW * 0.5f), top + std::round(px * (1.0f + kGap)));
    const ImVec2 b(a.x + barW, a.y + barH);
    const float round = std::max(2.0f, barH * 0.25f);
    dl.AddRectFilled(a, b, Packed(Faded(item.backgroundColor, item.alpha)), round);
    // At least one pixel of backing stays visible around the fill; a bar 16 high gets 2.
    const float inset = std::max(1.0f, std::round(barH * 0.12f));
    if (item.fill > 0.0f) {
        // The fill is a share of the width inside the insets: a bar of 88 with insets of 2 has 84
        // to fill, so one half is 42 pixels.
        const float inner = (barW - 2.0f * inset) * item.fill;
        dl.AddRectFilled(ImVec2(a.x + inset, a.y + inset), ImVec2(a.x + inset + inner, b.y - inset),
                         Packed(Faded(item.barColor, item.alpha)), round * 0.6f);
    }
    if (item.value.empty()) return;
    const float vpx = barH * kValueSize;
    const float vw = UiContext::MeasureText(item.value, vpx, true).x;
    OutlinedText(dl, font, vpx, ImVec2(std::round(item.center.x - vw * 0.5f), a.y + std::round((barH - vpx) * 0.5f)),
                 Faded(Color::white, item.alpha), item.value.c_str());
}
}  // namespace

void WorldOverlay::Install() {
    // A second call does nothing; registering again would paint each item twice.
    if (PainterId() != 0) return;
    PainterId() = UiContext::AddPainter(kPainterOrder, [](Scene& scene, ImDrawList& dl, const Vector2& size) {
        Paint(scene, dl, size);
    });
}

void WorldOverlay::Uninstall() {
    if (PainterId() == 0) return;
    UiContext::RemovePainter(PainterId());
    // Back to 0, so that Install can register anew.
    PainterId() = 0;
}

bool WorldOverlay::installed() { return PainterId() != 0; }

std::vector<WorldOverlayItem> WorldOverlay::Collect(Scene& scene, const Vector2& screen) {
    std::vector<WorldOverlayItem> items;
    Camera* cam = Camera::main(scene);
    if (!cam) return items;
    for (WorldLabel* label : Live<WorldLabel>(scene)) {
        Vector3 p;
        // The field tests come first because they are cheaper than projecting. A label that is not
        // standalone is left to its tag.
        if (!label->standalone || label->text.empty() || !Project(*cam, *label, label->offset, label->maxDistance, screen, p)) continue;
        WorldOverlayItem item;
        item.kind = WorldOverlayItem::Kind::Label;
        item.distance = p.z;
        item.center = Vector2(p);
        // At 54 pixels a unit a label 0.3 high gets 16.2 pixels; four times as far it would get
        // about 4, and the lower limit of 12 takes over.
        const float px = std::clamp(label->worldHeight * PixelsPerUnit(*cam, screen.y, p.z), label->minPixelSize,
                                    label->maxPixelSize);
        item.size = Vector2(UiContext::MeasureText(label->text, px, label->bold).x, px);
        item.color = label->color;
        item.text = label->text;
        item.bold = label->bold;
        item.outline = label->outline;
        // Must stay ahead of Unhidden, so that items off screen cost no ray.
        if (!OnScreen(item.center, item.size, screen)) continue;
        const float shown = Unhidden(scene, *cam, *label, label->offset);
        item.color.a *= shown;
        if (shown > 0.0f) items.push_back(std::move(item));
    }
    for (WorldBar* bar : Live<WorldBar>(scene)) {
        Vector3 p;
        // Rejects sizes of zero or less, since the width below divides by the height.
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
        // The width follows the clamped height, which keeps the proportions: 0.9 by 0.12 units at
        // 14 pixels high is 105 wide.
        item.size = Vector2(h * bar->worldSize.x / bar->worldSize.y, h);
        item.fill = std::clamp(bar->fill, 0.0f, 1.0f);
        item.color = bar->color;
        item.backgroundColor = bar->backgroundColor;
        if (!OnScreen(item.center, item.size, screen)) continue;
        const float shown = Unhidden(scene, *cam, *bar, bar->offset);
        item.color.a *= shown;
        // Fill and background fade together; otherwise an empty dark bar would remain behind a
        // wall.
        item.backgroundColor.a *= shown;
        if (shown > 0.0f) items.push_back(std::move(item));
    }
    // Thinning looks at tags and blockers alone; labels and bars neither push a tag out nor get
    // dropped by one.
    AddTags(scene, *cam, screen, items);
    // Farthest first, so nearer items are painted over them. At equal distance the stable sort
    // keeps labels under bars and bars under tags.
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldOverlayItem& a, const WorldOverlayItem& b) { return a.distance > b.distance; });
    return items;
}

// The item's box from its lower left corner, still with y up; AddTags compares it directly with
// the blockers' screen rectangles.
Rect WorldOverlay::Area(const WorldOverlayItem& item) {
    return {item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
}

void WorldOverlay::Paint(Scene& scene, ImDrawList& drawList, const Vector2& screenSize) {
    for (const WorldOverlayItem& item : Collect(scene, screenSize)) {
        if (item.kind == WorldOverlayItem::Kind::Label) {
            PaintLabel(drawList, item, screenSize.y);
        } else if (item.kind == WorldOverlayItem::Kind::Tag) {
            PaintTag(drawList, item, screenSize.y);
        } else {
            PaintBar(drawList, item, screenSize.y);
        }
    }
}

}  // namespace hf
