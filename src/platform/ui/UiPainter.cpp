/*
 * Turns shapes, textures and text given in an element's local units into ImGui vertices. Begin
 * stores the frame and alpha and pushes the clip rectangle; drawing calls follow, and End pops the
 * clip and drops the fill mask. Rectangles, ellipses and lines become convex polygons that meet in
 * FillConvex, which cuts them to the mask if one is set, and EmitConvex then maps them to the
 * y-down screen and fixes their winding. Textures and text go to the draw list directly, past the
 * mask.
 */
#include "platform/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/ui/UiContext.h"

namespace hf {
namespace {

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula, positive for counter-clockwise points with y up: (0,0), (1,0), (0,1) gives
// +0.5. The modulo closes the polygon from the last point to the first.
float SignedArea(std::span<const Vector2> p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

std::vector<Vector2> CounterClockwise(std::span<const Vector2> p) {
    std::vector<Vector2> out(p.begin(), p.end());
    if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

// Sutherland-Hodgman: the part of convex `subject` inside convex counter-clockwise `clip`.
std::vector<Vector2> ClipConvex(std::vector<Vector2> subject, const std::vector<Vector2>& clip) {
    // Each pass keeps what lies left of one clip edge and feeds it to the next pass. Left means
    // inside only because the clip is counter-clockwise; a clockwise one would keep the wrong
    // side. The loop stops early once nothing is left.
    for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const Vector2 a = clip[e];
        const Vector2 b = clip[(e + 1) % clip.size()];
        const auto inside = [&](const Vector2& p) { return Cross(b - a, p - a) >= 0.0f; };
        std::vector<Vector2> out;
        for (size_t i = 0; i < subject.size(); ++i) {
            const Vector2 p = subject[i];
            const Vector2 q = subject[(i + 1) % subject.size()];
            const bool pin = inside(p);
            const bool qin = inside(q);
            if (pin) out.push_back(p);
            if (pin != qin) {
                const float dp = Cross(b - a, p - a);
                const float dq = Cross(b - a, q - a);
                // One end is at or above zero and the other below it, so the divisor cannot be 0.
                // With dp 3 and dq -1 the cut lies at 3/4 of the way from p to q. A point exactly
                // on the edge may be written twice.
                out.push_back(p + (q - p) * (dp / (dp - dq)));
            }
        }
        subject = std::move(out);
    }
    return subject;
}

// Segments for `turn` radians of an arc whose chords stray at most a quarter pixel from it:
// finer would only add triangles, which a software rasteriser pays for one by one.
int ArcSegments(float radiusPixels, float turn, int lo, int hi) {
    constexpr float kMaxError = 0.25f;
    // At or below this radius the acos argument would be 0 or less, and soon outside its domain.
    if (radiusPixels <= kMaxError) return lo;
    // A chord over angle s strays r * (1 - cos(s / 2)) from its arc; this solves for s. For a
    // radius of 10 the step is about 0.448 radians, so a quarter turn takes ceil(3.5) = 4
    // segments.
    const float step = 2.0f * std::acos(1.0f - kMaxError / radiusPixels);
    return std::clamp(static_cast<int>(std::ceil(turn / step)), lo, hi);
}

// The inside of a convex polygon as a strip swept along its longer side, so every triangle
// spans the short way across. A fan from one corner, as ImGui makes it, turns a wide panel
// into long slivers, and a software rasteriser pays for every block each sliver touches.
// `vertex(i)` is the index of the polygon's i-th point.
template <typename VertexOf>
void SweepTriangles(const ImVec2* pts, int count, VertexOf vertex, ImDrawList& list) {
    float x0 = FLT_MAX, x1 = -FLT_MAX, y0 = FLT_MAX, y1 = -FLT_MAX;
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    const bool alongX = x1 - x0 >= y1 - y0;
    const auto along = [&](int i) { return alongX ? pts[i].x : pts[i].y; };
    int first = 0;
    for (int i = 1; i < count; ++i) {
        if (along(i) < along(first)) first = i;
    }
    const auto next = [count](int i) { return i + 1 == count ? 0 : i + 1; };
    const auto prev = [count](int i) { return i == 0 ? count - 1 : i - 1; };
    const auto emit = [&](int a, int b, int c) {
        list.PrimWriteIdx(static_cast<ImDrawIdx>(vertex(a)));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(vertex(b)));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(vertex(c)));
    };
    // Two chains leave the lowest point along the sweep, a forwards and b backwards. Each step
    // advances the chain whose next point is less far along, which keeps the triangles short. One
    // triangle at the start and one per remaining point make count - 2, exactly the number the
    // callers reserve indices for.
    int a = next(first);
    int b = prev(first);
    emit(first, a, b);
    while (next(a) != b) {
        const int na = next(a);
        const int nb = prev(b);
        if (along(na) <= along(nb)) {
            emit(a, na, b);
            a = na;
        } else {
            // The order a, nb, b keeps the same winding as the other triangles.
            emit(a, nb, b);
            b = nb;
        }
    }
}

// ImGui's AddConvexPolyFilled with the inside swept instead of fanned: the same vertices,
// the same anti-aliased fringe (half a pixel in, half out), so the same pixels. `pts` winds
// clockwise on the y-down screen, so the fringe faces out.
void ConvexPolyFilled(ImDrawList& list, const ImVec2* pts, int count, ImU32 col) {
    // The atlas holds a white pixel; sampling it leaves the vertex colour unchanged and lets
    // shapes share the texture of the text.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    if (!(list.Flags & ImDrawListFlags_AntiAliasedFill)) {
        list.PrimReserve((count - 2) * 3, count);
        const unsigned int base = list._VtxCurrentIdx;  // after the reserve, which may start a new block
        for (int i = 0; i < count; ++i) list.PrimWriteVtx(pts[i], uv, col);
        SweepTriangles(pts, count, [base](int i) { return base + static_cast<unsigned int>(i); }, list);
        return;
    }
    const float half = list._FringeScale * 0.5f;
    // The outer ring keeps the colour and drops only the alpha, so the fringe fades out without
    // shifting in hue.
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    // The reserved counts must match what is written below: the inside plus two triangles per
    // edge, and an inner and an outer vertex per point. A rectangle takes 6 + 24 = 30 indices and
    // 8 vertices.
    list.PrimReserve((count - 2) * 3 + count * 6, count * 2);
    const unsigned int base = list._VtxCurrentIdx;
    std::vector<ImVec2> normals(static_cast<size_t>(count));
    // i0 trails i1 by one, starting with the closing edge from the last point to the first. The
    // normal stored at i0 belongs to the edge from i0 to i1.
    for (int i0 = count - 1, i1 = 0; i1 < count; i0 = i1++) {
        float dx = pts[i1].x - pts[i0].x;
        float dy = pts[i1].y - pts[i0].y;
        const float d2 = dx * dx + dy * dy;
        // Repeated points give an edge of length 0; its normal stays zero instead of becoming NaN.
        if (d2 > 0.0f) {
            const float inv = 1.0f / std::sqrt(d2);
            dx *= inv;
            dy *= inv;
        }
        // Outward for clockwise points with y down: a top edge running right, (1, 0), gives (0,
        // -1), which is up.
        normals[static_cast<size_t>(i0)] = ImVec2(dy, -dx);
    }
    for (int i0 = count - 1, i1 = 0; i1 < count; i0 = i1++) {
        // Dividing the average of the two edge normals by its squared length moves the corner so
        // that both edges shift by the same distance. At a square corner (0,-1) and (1,0) average
        // to (0.5,-0.5), with squared length 0.5, which gives (1,-1).
        float mx = (normals[static_cast<size_t>(i0)].x + normals[static_cast<size_t>(i1)].x) * 0.5f;
        float my = (normals[static_cast<size_t>(i0)].y + normals[static_cast<size_t>(i1)].y) * 0.5f;
        const float d2 = mx * mx + my * my;
        if (d2 > 0.000001f) {
            const float inv = std::min(1.0f / d2, 100.0f);  // a sharp corner's mitre stays bounded
            mx *= inv;
            my *= inv;
        }
        mx *= half;
        my *= half;
        list.PrimWriteVtx(ImVec2(pts[i1].x - mx, pts[i1].y - my), uv, col);    // inner
        list.PrimWriteVtx(ImVec2(pts[i1].x + mx, pts[i1].y + my), uv, clear);  // outer
    }
    // Inner and outer vertices alternate, so point i has its inner one at 2i and its outer one at
    // 2i + 1.
    const auto inner = [base](int i) { return base + 2u * static_cast<unsigned int>(i); };
    SweepTriangles(pts, count, inner, list);
    for (int i0 = count - 1, i1 = 0; i1 < count; i0 = i1++) {
        // Two triangles per edge fill the band between the inner and outer rings.
        const ImDrawIdx in0 = static_cast<ImDrawIdx>(inner(i0)), in1 = static_cast<ImDrawIdx>(inner(i1));
        list.PrimWriteIdx(in1);
        list.PrimWriteIdx(in0);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(in0 + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(in0 + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(in1 + 1));
        list.PrimWriteIdx(in1);
    }
}

}  // namespace

UiPainter::UiPainter(ImDrawList& drawList, const Vector2& screenSize) : list_(drawList), screen_(screenSize) {}

void UiPainter::Begin(const UiFrame& frame, const Rect& screenClip, float alpha) {
    // Closing an element left open keeps clip pushes and pops paired. End also clears the fill
    // mask, so a mask has to be set after Begin.
    if (open_) End();
    frame_ = frame;
    alpha_ = alpha;
    open_ = true;
    // Flipping y swaps the edges, so the top of the clip becomes the smaller y: on a 720 pixel
    // high screen, 100 to 300 becomes 420 to 620. The false makes the rectangle replace the
    // current clip instead of intersecting it.
    const ImVec2 lo(screenClip.xMin(), screen_.y - screenClip.yMax());
    const ImVec2 hi(screenClip.xMax(), screen_.y - screenClip.yMin());
    list_.PushClipRect(lo, hi, false);
}

void UiPainter::End() {
    if (!open_) return;
    list_.PopClipRect();
    open_ = false;
    ClearFillMask();
}

// The absolute value keeps sizes positive in a mirrored frame.
float UiPainter::pixelScale() const { return std::abs(frame_.scale.y); }

Vector2 UiPainter::ToImGui(const Vector2& local) const {
    const Vector2 s = frame_.ToScreen(local);
    return {s.x, screen_.y - s.y};
}

// The alpha lands in the top byte, which the drawing methods test to skip fully transparent
// output.
uint32_t UiPainter::Pack(const Color& c) const { return c.WithAlpha(c.a * alpha_).ToAbgr32(); }

void UiPainter::EmitConvex(std::span<const Vector2> localPoints, uint32_t color) {
    // A piece cut by the mask can come out empty, and the index counts further down assume at
    // least three points.
    if (localPoints.size() < 3) return;
    std::vector<ImVec2> pts;
    pts.reserve(localPoints.size());
    for (const Vector2& p : localPoints) {
        const Vector2 s = ToImGui(p);
        pts.emplace_back(s.x, s.y);
    }
    // ImGui wants clockwise on its y-down screen for the anti-aliased fringe to face out.
    float area = 0.0f;
    // Measured after the mapping because a mirrored frame reverses the winding. With y down, a
    // positive area means clockwise.
    for (size_t i = 0; i < pts.size(); ++i) {
        const ImVec2& a = pts[i];
        const ImVec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(pts.begin(), pts.end());
    ConvexPolyFilled(list_, pts.data(), static_cast<int>(pts.size()), color);
}

void UiPainter::FillConvex(std::span<const Vector2> points, const Color& color) {
    const uint32_t col = Pack(color);
    if ((col >> 24) == 0 || points.size() < 3) return;
    if (!masked_) {
        EmitConvex(points, col);
        return;
    }
    // Neighbouring pieces of one shape: no fringe, or the seams between them would show.
    const ImDrawListFlags flags = list_.Flags;
    list_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    // Cutting happens in local units, the same space as the mask, before any mapping to the
    // screen.
    const std::vector<Vector2> subject = CounterClockwise(points);
    for (const std::vector<Vector2>& region : mask_) {
        const std::vector<Vector2> piece = ClipConvex(subject, region);
        EmitConvex(piece, col);
    }
    list_.Flags = flags;
}

void UiPainter::FillRect(const Rect& r, const Color& color, float cornerRadius) {
    // A radius is limited to half the shorter side, where opposite arcs meet: 30 on a 100 by 20
    // rectangle becomes 10 and gives a pill shape.
    const float radius = std::min({cornerRadius, std::abs(r.width) * 0.5f, std::abs(r.height) * 0.5f});
    if (radius <= 0.0f) {
        const Vector2 pts[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
        FillConvex(pts, color);
        return;
    }
    const int n = ArcSegments(radius * pixelScale(), Mathf::PI * 0.5f, 2, 12);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(4 * (n + 1)));
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius}, {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius}, {r.xMin() + radius, r.yMin() + radius}};
    // Corners run counter-clockwise from the bottom right, each arc turning 90 degrees from its
    // start angle. The straight sides come from joining the end of one arc to the start of the
    // next, so the order of the centres must match the angles.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= n; ++i) {
            const float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(n)) * Mathf::Deg2Rad;
            pts.push_back(centres[corner] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    }
    FillConvex(pts, color);
}

void UiPainter::FillEllipse(const Rect& bounds, const Color& color) {
    const Vector2 c = bounds.center();
    const Vector2 radii = bounds.size() * 0.5f;
    // The larger radius sets the segment count, so the flattest part of a long ellipse gets enough
    // points too.
    const int n = ArcSegments(std::max(std::abs(radii.x), std::abs(radii.y)) * pixelScale(), 2.0f * Mathf::PI, 12, 64);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(n));
    // Stops before a full turn, since the polygon closes itself and a last point would repeat the
    // first.
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * radii);
    }
    FillConvex(pts, color);
}

void UiPainter::Line(const Vector2& a, const Vector2& b, float thickness, const Color& color) {
    const Vector2 d = b - a;
    const float len = glm::length(d);
    if (len <= 0.0f || thickness <= 0.0f) return;
    // The normal is half the thickness long: from (0,0) to (10,0) with thickness 2 it is (0,1),
    // giving corners at y -1 and 1. The ends are square and stop at a and b. The length check
    // above also prevents a division by 0.
    const Vector2 n = Vector2(-d.y, d.x) / len * (thickness * 0.5f);
    const Vector2 pts[4] = {a - n, b - n, b + n, a + n};
    FillConvex(pts, color);
}

void UiPainter::Texture(uint64_t textureId, const Rect& r, const Rect& uv, const Color& color) {
    const uint32_t col = Pack(color);
    if ((col >> 24) == 0) return;
    // Corners go top left, top right, bottom right, bottom left, and the uv points below must keep
    // that order to stay paired with them.
    const Vector2 p1 = ToImGui({r.xMin(), r.yMax()});
    const Vector2 p2 = ToImGui(r.max());
    const Vector2 p3 = ToImGui({r.xMax(), r.yMin()});
    const Vector2 p4 = ToImGui(r.min());
    // Texture rows run top-down, so v flips against our y-up uv rectangle.
    const ImVec2 uv1(uv.xMin(), 1.0f - uv.yMax());
    const ImVec2 uv2(uv.xMax(), 1.0f - uv.yMax());
    const ImVec2 uv3(uv.xMax(), 1.0f - uv.yMin());
    const ImVec2 uv4(uv.xMin(), 1.0f - uv.yMin());
    list_.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(textureId)), ImVec2(p1.x, p1.y),
                       ImVec2(p2.x, p2.y), ImVec2(p3.x, p3.y), ImVec2(p4.x, p4.y), uv1, uv2, uv3, uv4, col);
}

void UiPainter::Text(std::string_view text, const Vector2& topLeft, float fontSize, bool bold, const Color& color) {
    const uint32_t col = Pack(color);
    // The font size follows the frame's y scale: 20 units at scale 0.5 draw at 10 pixels. Text of
    // half a pixel or less is skipped.
    const float px = fontSize * pixelScale();
    if ((col >> 24) == 0 || text.empty() || px <= 0.5f) return;
    ImFont* font = UiContext::Font(bold);
    if (!frame_.rotated()) {
        const Vector2 p = ToImGui(topLeft);
        list_.AddText(font, px, ImVec2(p.x, p.y), col, text.data(), text.data() + text.size());
        return;
    }
    // Text is laid out unrotated around the pivot, then its vertices are turned into place.
    // Culling against the clip would happen before the turn, so it is switched off.
    UiFrame upright = frame_;
    upright.rotation = 0.0f;
    const Vector2 s = upright.ToScreen(topLeft);
    // Marks where this text's vertices begin, so the loop below leaves earlier shapes in the list
    // unturned.
    const int first = list_.VtxBuffer.Size;
    const ImVec4 noCull(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
    list_.AddText(font, px, ImVec2(s.x, screen_.y - s.y), col, text.data(), text.data() + text.size(), 0.0f, &noCull);
    const float r = frame_.rotation * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float sn = std::sin(r);
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        ImVec2& v = list_.VtxBuffer[i].pos;
        // The offset is taken with y up so that positive degrees turn counter-clockwise, then
        // flipped back. With the pivot at (100,100) and a turn of 90 degrees, a vertex at
        // (110,100) moves to (100,110) in y-up pixels.
        const Vector2 d(v.x - frame_.pivot.x, (screen_.y - v.y) - frame_.pivot.y);
        const Vector2 turned(d.x * c - d.y * sn, d.x * sn + d.y * c);
        v = ImVec2(frame_.pivot.x + turned.x, screen_.y - (frame_.pivot.y + turned.y));
    }
}

void UiPainter::SetFillMask(std::vector<std::vector<Vector2>> regions) {
    mask_.clear();
    for (const auto& r : regions) mask_.push_back(CounterClockwise(r));
    // Kept apart from the list because a mask with no regions hides every fill, whereas no mask
    // leaves fills uncut.
    masked_ = true;
}

void UiPainter::ClearFillMask() {
    mask_.clear();
    masked_ = false;
}

}  // namespace hf
