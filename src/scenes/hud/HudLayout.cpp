/*
 * Turns the canvas size, the density and the widgets' sizes into one box per slot, then moves the
 * registered widgets into those boxes. The geometry lives in Placer and is reached through the
 * static Compute, which depends on nothing but its Shape argument. The component side collects
 * widgets in Register, reads the current Shape every frame in Update, and runs Apply when that
 * Shape differs from the one last applied. Placer's steps build on each other's boxes: corner
 * buttons first, then the panels that must avoid them, and the banner last, in whatever room is
 * left.
 */
#include "scenes/hud/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hf {
namespace {

using Slot = HudLayout::Slot;
using Box = HudLayout::Box;
constexpr float kG = HudLayout::kGap;

constexpr int I(Slot s) { return static_cast<int>(s); }

// Each axis gives how far the point lies outside the rectangle, or zero within its span, so a
// point inside has distance 0. With x from 10 to 20 and p.x = 4, dx is max(6, 0, -16) = 6.
float DistanceToRect(const Vector2& p, const Rect& r) {
    const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
    const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

// Works out one layout and writes it into the Result it was given. It holds references to both
// arguments, and m refers to the margins inside the Result, so those must be filled in before Run
// is called.
class Placer {
public:
    Placer(const HudLayout::Shape& in, HudLayout::Result& out)
        : in_(in), out_(out), W(in.canvas.x), H(in.canvas.y), m(out.margins) {}

    // The order matters, because a slot that is not placed yet looks absent to the later steps.
    // The bottom row reads the stick and the button cluster, the left column reads the card and
    // the top panels, and the banner is tested against every box placed before it.
    void Run() {
        if (in_.touch) {
            PlaceTouchButtons();
        } else {
            PlaceDesktopSkills();
        }
        PlaceBottom();
        PlaceTop();
        PlaceLeftColumn();
        PlaceAnnounce();
    }

private:
    // A slot with no width or no height counts as absent. This also guards the divisions by the
    // size in the methods below, so test it before calling them.
    bool Has(Slot s) const { return in_.sizes[I(s)].x > 0.0f && in_.sizes[I(s)].y > 0.0f; }
    Vector2 Size(Slot s) const { return in_.sizes[I(s)]; }
    const Box& B(Slot s) const { return out_.boxes[I(s)]; }
    // Raises small buttons to the touch minimum. At one unit per point that is 56 + 0.5 = 56.5, so
    // a 40 unit button gets a diameter of 56.5 and, in PutButton, a scale of 56.5 / 40 = 1.41.
    float Diameter(Slot s) const { return std::max(Size(s).x, HudLayout::MinButton(in_.unitsPerPoint)); }

    // Keeps the built size and the scale apart; Box::rect multiplies them when the covered area is
    // needed.
    void Put(Slot s, const Vector2& centre, float scale) {
        Box& b = out_.boxes[I(s)];
        b.placed = true;
        b.centre = centre;
        b.size = Size(s);
        b.scale = scale;
    }
    void PutButton(Slot s, const Vector2& centre) { Put(s, centre, Diameter(s) / Size(s).x); }

    // Buttons on an arc round `centre`, counter-clockwise, each clear of the previous one by a
    // gap: from where the first keeps inside the right margin to where the last keeps above the
    // bottom one, at the least radius from `radius` on at which they all fit. Returns the radius.
    float Arc(const Vector2& centre, std::initializer_list<Slot> slots, float radius) {
        // Absent buttons are dropped before any angle is computed, so their neighbours close up
        // instead of leaving a hole.
        std::vector<Slot> present;
        for (Slot s : slots) {
            if (Has(s)) present.push_back(s);
        }
        if (present.empty()) return radius;
        // Each failed try widens the radius by 4 units. The 200th try is accepted even if it does
        // not fit, so the buttons get a place in any case.
        for (int attempt = 0; attempt < 200; ++attempt, radius += 4.0f) {
            std::vector<float> angles;
            const float first = Diameter(present.front());
            // Solves for the angle at which the first button's right edge touches the right
            // margin. The clamp keeps acos within its domain. With a 200 unit FIRE, a 120 unit
            // first button and a radius of 176, the cosine is 40 / 176 and the angle about 77
            // degrees, which the next line raises to 80.
            float angle = std::acos(std::clamp((W - m.right - first * 0.5f - centre.x) / radius, -1.0f, 1.0f));
            angle = std::max(angle, 80.0f * Mathf::Deg2Rad);
            bool fits = true;
            for (size_t i = 0; i < present.size(); ++i) {
                const float d = Diameter(present[i]);
                if (i > 0) {
                    // The centres of two neighbours must be half of each diameter plus the gap
                    // apart, and a chord c on a circle of radius r spans 2 * asin(c / 2r). Two 120
                    // unit buttons need 136, which at radius 176 is about 45.5 degrees, so three
                    // of them stand at 80, 125.5 and 171 degrees.
                    const float chord = Diameter(present[i - 1]) * 0.5f + d * 0.5f + kG;
                    // A chord as long as the diameter cannot be laid on this circle. The try is
                    // rejected, and the min in the next line keeps asin defined meanwhile.
                    if (chord >= 2.0f * radius) fits = false;
                    angle += 2.0f * std::asin(std::min(1.0f, chord / (2.0f * radius)));
                }
                // The small tolerance keeps rounding from rejecting a button that rests exactly on
                // the bottom margin.
                if (centre.y + radius * std::sin(angle) - d * 0.5f < m.bottom - 0.01f) fits = false;
                angles.push_back(angle);
            }
            if (!fits && attempt < 199) continue;
            for (size_t i = 0; i < present.size(); ++i) {
                PutButton(present[i], centre + radius * Vector2(std::cos(angles[i]), std::sin(angles[i])));
            }
            return radius;
        }
        return radius;
    }

    float Largest(std::initializer_list<Slot> slots) const {
        float d = 0.0f;
        for (Slot s : slots) {
            if (Has(s)) d = std::max(d, Diameter(s));
        }
        return d;
    }

    void PlaceTouchButtons() {
        if (Has(Slot::Stick)) {
            const float s = Diameter(Slot::Stick);
            PutButton(Slot::Stick, {m.left + kG + s * 0.5f, m.bottom + kG + s * 0.5f});
        }
        // FIRE is the centre of both arcs, so without it no other button of the cluster is placed.
        if (!Has(Slot::Fire)) return;
        const float f = Diameter(Slot::Fire);
        const Vector2 fire{W - m.right - f * 0.5f, m.bottom + f * 0.5f};
        PutButton(Slot::Fire, fire);
        // The widest button of a ring sets its radius, so that every button on it clears the ring
        // inside. With FIRE at 200 and 120 as the widest inner button, the inner radius starts at
        // 100 + 16 + 60 = 176. The outer ring starts from the radius Arc returned, so it moves out
        // when the inner one had to grow.
        const float inner = Largest({Slot::Aim, Slot::Jump, Slot::Crouch});
        const float outer = Largest({Slot::Bag, Slot::Ulti, Slot::GunChange});
        // AIM right above FIRE, jump and crouch round to its left; the bag, the ultimate and the
        // gun change one ring further out.
        const float r1 = Arc(fire, {Slot::Aim, Slot::Jump, Slot::Crouch}, f * 0.5f + kG + inner * 0.5f);
        Arc(fire, {Slot::Bag, Slot::Ulti, Slot::GunChange}, r1 + inner * 0.5f + kG + outer * 0.5f);
    }

    void PlaceDesktopSkills() {
        float right = W - m.right;
        for (Slot s : {Slot::Ulti, Slot::Bag}) {
            if (!Has(s)) continue;
            // The centre is 0.72 diameters above the margin, which leaves 0.22 below the button:
            // 41.8 units for a diameter of 190. The scale stays 1, since no thumb needs the
            // minimum size here.
            const float d = Size(s).x;
            // Raised by its key letter's height, which hangs below the button.
            Put(s, {right - d * 0.5f, m.bottom + d * 0.72f}, 1.0f);
            right -= d + kG;
        }
    }

    // The extent of the buttons in the lower right.
    Rect Cluster() const {
        // Starts as an empty rectangle in the lower right corner of the margins, so with no
        // buttons placed the bottom row may run almost to the right margin.
        Vector2 lo{W - m.right, m.bottom};
        Vector2 hi = lo;
        for (Slot s : {Slot::Fire, Slot::Aim, Slot::Jump, Slot::Crouch, Slot::GunChange, Slot::Ulti, Slot::Bag}) {
            if (!B(s).placed) continue;
            lo = glm::min(lo, B(s).rect().min());
            hi = glm::max(hi, B(s).rect().max());
        }
        return Rect::MinMax(lo, hi);
    }

    // `slot` scaled to fit `width` at most, centred on `x` as far as [left, right] allows,
    // standing on `bottom`.
    void PutInRow(Slot slot, float left, float right, float x, float bottom) {
        if (!Has(slot)) return;
        const Vector2 size = Size(slot);
        // Shrinks but does not enlarge: 640 units of width in 480 of room give 0.75. The floor of
        // 0.1 keeps the scale positive even when left and right have crossed.
        const float scale = std::clamp((right - left) / size.x, 0.1f, 1.0f);
        // Half the width on screen. The inner max in the next statement keeps std::clamp's upper
        // bound from falling below its lower one; when the panel is too wide, the left limit wins.
        const float half = size.x * scale * 0.5f;
        Put(slot, {std::clamp(x, left + half, std::max(left + half, right - half)), bottom + size.y * scale * 0.5f}, scale);
    }

    void PlaceBottom() {
        const float left = B(Slot::Stick).placed ? B(Slot::Stick).rect().xMax() + kG : m.left;
        const float right = Cluster().xMin() - kG;
        // Health and the killed-by banner get the same spot, which works because they do not show
        // at the same time.
        PutInRow(Slot::Health, left, right, W * 0.5f, m.bottom);
        PutInRow(Slot::KilledBy, left, right, W * 0.5f, m.bottom);
    }

    // A panel hanging from `top`, centred on `x` as far as [left, right] allows; returns its bottom.
    float Hang(Slot slot, float left, float right, float x, float top) {
        // PlaceTop takes half a gap off the returned value, so adding it here makes the clock hang
        // from the very top when there is no score panel.
        if (!Has(slot)) return top + kG * 0.5f;
        const Vector2 size = Size(slot);
        const float scale = std::clamp((right - left) / size.x, 0.1f, 1.0f);
        const float half = size.x * scale * 0.5f;
        const float cx = std::clamp(x, left + half, std::max(left + half, right - half));
        Put(slot, {cx, top - size.y * scale * 0.5f}, scale);
        return top - size.y * scale;
    }

    void PlaceTop() {
        const float top = H - m.top;
        float right = W - m.right;
        if (Has(Slot::Pause)) {
            const float d = Diameter(Slot::Pause);
            PutButton(Slot::Pause, {right - d * 0.5f, top - d * 0.5f});
            right -= d + kG;
        }
        // Asking for x = 0 pushes the card against the left margin, and it may take up to 35% of
        // the canvas width.
        const float cardBottom = Hang(Slot::PlayerCard, m.left, W * 0.35f, 0.0f, top);
        (void)cardBottom;
        const float left = B(Slot::PlayerCard).placed ? B(Slot::PlayerCard).rect().xMax() + kG : m.left;
        const float y = Hang(Slot::TopPanel, left, right, W * 0.5f, top) - kG * 0.5f;
        const float x = B(Slot::TopPanel).placed ? B(Slot::TopPanel).centre.x : W * 0.5f;
        // The clock and the mode's second line share one row under the panel, which keeps the
        // stack short above the crosshair.
        const float clock = Has(Slot::Clock) ? Size(Slot::Clock).x : 0.0f;
        const float second = Has(Slot::UnderClock) ? Size(Slot::UnderClock).x : 0.0f;
        // The gap counts only when both widgets are there. A clock of 150 and a second line of 340
        // make 506; centred on 960 the row starts at 707, the clock ends at 857 and the second
        // line begins at 873. One widget alone is simply centred.
        const float row = clock + second + (clock > 0.0f && second > 0.0f ? kG : 0.0f);
        const float rowLeft = std::clamp(x - row * 0.5f, left, std::max(left, right - row));
        Hang(Slot::Clock, left, right, rowLeft + clock * 0.5f, y);
        Hang(Slot::UnderClock, left, right, rowLeft + row - second * 0.5f, y);
    }

    void PlaceLeftColumn() {
        float top = B(Slot::PlayerCard).placed ? B(Slot::PlayerCard).rect().yMin() - kG : H - m.top;
        // The column ends where the crosshair's clearance begins: on a 1920 x 1080 canvas at 960 -
        // 216 = 744.
        const float right = W * 0.5f - H * HudLayout::kCrosshairClearance;
        if (Has(Slot::KillFeed)) {
            const Vector2 size = Size(Slot::KillFeed);
            const float scale = std::clamp((right - m.left) / size.x, 0.1f, 1.0f);
            // Below any panel of the top that reaches over the column.
            const float feedRight = m.left + size.x * scale;
            // A panel pushes the feed down only when its left edge lies inside the feed's width
            // and its bottom is below the feed's top.
            for (Slot s : {Slot::TopPanel, Slot::Clock, Slot::UnderClock}) {
                const Rect r = B(s).rect();
                if (B(s).placed && r.xMin() < feedRight && r.yMin() < top) top = std::min(top, r.yMin() - kG);
            }
            Put(Slot::KillFeed, {m.left + size.x * scale * 0.5f, top - size.y * scale * 0.5f}, scale);
            top -= size.y * scale + kG;
        }
        if (Has(Slot::Combo)) {
            // The combo is fitted by height, into what is left between the feed and the stick,
            // whereas the feed is fitted by width.
            const float floor = B(Slot::Stick).placed ? B(Slot::Stick).rect().yMax() + kG : m.bottom;
            const Vector2 size = Size(Slot::Combo);
            const float scale = std::clamp((top - floor) / size.y, 0.1f, 1.0f);
            Put(Slot::Combo, {m.left + size.x * scale * 0.5f, top - size.y * scale * 0.5f}, scale);
        }
    }

    // True when the rectangle is inside the margins, outside the crosshair's clearance and off
    // every placed box. Slots count even while their widget is hidden, except the mode's panels,
    // whose size is zero then.
    bool Clear(const Rect& r) const {
        if (r.xMin() < m.left || r.yMin() < m.bottom || r.xMax() > W - m.right || r.yMax() > H - m.top) return false;
        if (DistanceToRect({W * 0.5f, H * 0.5f}, r) < H * HudLayout::kCrosshairClearance) return false;
        for (int i = 0; i < HudLayout::kSlots; ++i) {
            if (i != I(Slot::Announce) && out_.boxes[i].placed && out_.boxes[i].rect().Overlaps(r)) return false;
        }
        return true;
    }

    // The banner fitted into `area` (shrunk to at most its size), against the side `align` picks
    // (-1 left, 0 centre, 1 right); true when it lands clear of everything.
    bool TryAnnounce(const Rect& area, int align) {
        // The areas are built from the edges of other boxes, which can meet or cross on a small
        // canvas; such an area has no room.
        if (area.width <= 0.0f || area.height <= 0.0f) return false;
        const Vector2 size = Size(Slot::Announce);
        const float scale = std::min({1.0f, area.width / size.x, area.height / size.y});
        // Below 0.4 the banner would be hard to read, so the next area is tried instead. A 520
        // unit banner in 156 units of width would need 0.3 and is refused.
        if (scale < 0.4f) return false;
        const Vector2 s = size * scale;
        const float x = align < 0 ? area.xMin() + s.x * 0.5f : align > 0 ? area.xMax() - s.x * 0.5f : area.center().x;
        const Vector2 centre{x, area.yMax() - s.y * 0.5f};
        const Rect r = Rect::MinMax(centre - s * 0.5f, centre + s * 0.5f);
        if (!Clear(r)) return false;
        Put(Slot::Announce, centre, scale);
        return true;
    }

    void PlaceAnnounce() {
        if (!Has(Slot::Announce)) return;
        const float clear = H * HudLayout::kCrosshairClearance;
        // The lowest and the rightmost edge of the mode's panels bound the areas tried below.
        float stackBottom = H - m.top;
        float stackRight = W * 0.5f;
        for (Slot s : {Slot::TopPanel, Slot::Clock, Slot::UnderClock}) {
            if (!B(s).placed) continue;
            stackBottom = std::min(stackBottom, B(s).rect().yMin());
            stackRight = std::max(stackRight, B(s).rect().xMax());
        }
        float columnRight = m.left;
        for (Slot s : {Slot::PlayerCard, Slot::KillFeed, Slot::Combo}) {
            if (B(s).placed) columnRight = std::max(columnRight, B(s).rect().xMax());
        }
        const Rect cluster = Cluster();
        // The same inset is used on both sides, so the first area is centred on the screen even
        // though the panels to avoid are on the left.
        const float band = columnRight + kG;
        // Above the crosshair, under the mode's panels; else at the right above the buttons;
        // else at the left under the combo.
        if (TryAnnounce(Rect::MinMax({band, H * 0.5f + clear + kG}, {W - band, stackBottom - kG}), 0)) return;
        // The strip to the right of the mode's panels and under the pause button. If it fails, the
        // next area starts lower, below the panels, and reaches in to the crosshair's clearance.
        const float underPause = B(Slot::Pause).placed ? B(Slot::Pause).rect().yMin() - kG : H - m.top;
        if (TryAnnounce(Rect::MinMax({stackRight + kG, cluster.yMax() + kG}, {W - m.right, underPause}), 1)) return;
        if (TryAnnounce(Rect::MinMax({W * 0.5f + clear, cluster.yMax() + kG}, {W - m.right, stackBottom - kG}), 1)) return;
        const float comboBottom = B(Slot::Combo).placed ? B(Slot::Combo).rect().yMin() : H - m.top;
        const float stickTop = B(Slot::Stick).placed ? B(Slot::Stick).rect().yMax() : m.bottom;
        if (TryAnnounce(Rect::MinMax({m.left, stickTop + kG}, {W * 0.5f - clear, comboBottom - kG}), -1)) return;
        // No room anywhere (a very small canvas): above the crosshair at half size.
        Put(Slot::Announce, {W * 0.5f, std::min(H - m.top, H * 0.5f + clear + Size(Slot::Announce).y * 0.25f + kG)}, 0.5f);
    }

    const HudLayout::Shape& in_;
    HudLayout::Result& out_;
    const float W;
    const float H;
    const HudLayout::Margins& m;
};

}  // namespace

Rect HudLayout::Box::rect() const {
    const Vector2 half = size * scale * 0.5f;
    return Rect::MinMax(centre - half, centre + half);
}

// The aspect does not tell which side the notch is on, so both sides get its margin. At 2340 x
// 1080 the aspect is 2.17, and with 2.5 units per point the sides get 110, the bottom 52.5 and the
// top 40. A 16:9 canvas gets the plain border all round. No margin is less than the gap.
HudLayout::Margins HudLayout::SafeMargins(const Vector2& canvas, float unitsPerPoint) {
    const bool notched = canvas.y > 0.0f && canvas.x / canvas.y >= kNotchedAspect;
    const float border = kBorderPoints * unitsPerPoint;
    Margins m;
    m.left = m.right = std::max(kG, (notched ? kNotchPoints : kBorderPoints) * unitsPerPoint);
    m.bottom = std::max(kG, (notched ? kHomeBarPoints : kBorderPoints) * unitsPerPoint);
    m.top = std::max(kG, border);
    return m;
}

HudLayout::Result HudLayout::Compute(const Shape& in) {
    Result out;
    // Placer reads the margins through the Result, so they are set before it runs.
    out.margins = SafeMargins(in.canvas, in.unitsPerPoint);
    Placer(in, out).Run();
    return out;
}

// Builders call this in any order: the first call adds the component, the later ones find it.
HudLayout& HudLayout::On(Canvas& canvas) {
    if (auto* layout = canvas.GetComponent<HudLayout>()) return *layout;
    return canvas.gameObject().AddComponent<HudLayout>();
}

// The widget's sizeDelta is read here, so set it before registering. The raw pointer is kept and
// not dropped again, so the widget has to live as long as the layout. Widgets sharing a slot
// reserve the larger width and the larger height: 520 x 110 and 520 x 90 give 520 x 110.
void HudLayout::Register(Slot slot, RectTransform& widget) {
    const int i = static_cast<int>(slot);
    widgets_[i].push_back(&widget);
    sizes_[i] = glm::max(sizes_[i], widget.sizeDelta);
    appliedFor_ = Vector3(-1.0f);
    Apply();
}

HudLayout::Shape HudLayout::CurrentShape() const {
    Shape shape;
    shape.touch = Input::touchSupported();
    shape.sizes = sizes_;
    // The mode's panels fill their slots only when the mode shows them, so a hidden one leaves
    // no gap above the clock and no room beside it.
    for (Slot slot : {Slot::TopPanel, Slot::UnderClock}) {
        // Measured afresh from the active widgets. If none is active the size stays zero, which
        // Placer takes as an absent slot.
        Vector2 size{0.0f};
        for (const RectTransform* r : widgets_[static_cast<int>(slot)]) {
            if (r->gameObject().activeSelf()) size = glm::max(size, r->sizeDelta);
        }
        shape.sizes[static_cast<int>(slot)] = size;
    }
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        shape.canvas = canvas->size();
        // Pixels per point divided by pixels per unit gives units per point: 3 and 1.5 make 2.
        // Without a Canvas the defaults of Shape stay.
        shape.unitsPerPoint = Screen::pixelsPerPoint() / canvas->currentScaleFactor();
    }
    return shape;
}

void HudLayout::Update() {
    const Shape shape = CurrentShape();
    const Vector3 key(shape.canvas, shape.unitsPerPoint);
    // Exact comparison is enough, since unchanged inputs give the same values. The sizes are
    // compared too, so showing or hiding one of the mode's panels triggers a new layout.
    if (key != appliedFor_ || shape.touch != appliedTouch_ || shape.sizes != appliedSizes_) Apply();
}

void HudLayout::Apply() {
    const Shape shape = CurrentShape();
    // Records the Shape this layout was computed from, so Update stays idle until something
    // changes.
    appliedFor_ = Vector3(shape.canvas, shape.unitsPerPoint);
    appliedTouch_ = shape.touch;
    appliedSizes_ = shape.sizes;
    result_ = Compute(shape);
    for (int i = 0; i < kSlots; ++i) {
        const Box& box = result_.boxes[i];
        if (!box.placed) continue;
        for (RectTransform* r : widgets_[i]) {
            // Replaces the anchor and pivot the builder chose, so that anchoredPosition can be the
            // box's centre in canvas units. Widgets of a shared slot all get the same centre.
            r->SetAnchor({0.0f, 0.0f});
            r->pivot = {0.5f, 0.5f};
            r->anchoredPosition = box.centre;
            // Overwrites the widget's own scale, so an animation that scales has to work on a
            // child of the registered widget.
            r->transform().SetLocalScale(Vector3(box.scale, box.scale, 1.0f));
        }
    }
}

}  // namespace hf
