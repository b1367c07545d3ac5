#include "platform/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/ui/UiContext.h"

namespace hf {
namespace {

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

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
                out.push_back(p + (q - p) * (dp / (dp - dq)));
            }
        }
        subject = std::move(out);
    }
    return subject;
}

int ArcSegments(float radiusPixels, int lo, int hi) {
    return std::clamp(static_cast<int>(radiusPixels / 2.0f) + lo, lo, hi);
}

}  // namespace

UiPainter::UiPainter(ImDrawList& drawList, const Vector2& screenSize) : list_(drawList), screen_(screenSize) {}

void UiPainter::Begin(const UiFrame& frame, const Rect& screenClip, float alpha) {
    if (open_) End();
    frame_ = frame;
    alpha_ = alpha;
    open_ = true;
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

float UiPainter::pixelScale() const { return std::abs(frame_.scale.y); }

Vector2 UiPainter::ToImGui(const Vector2& local) const {
    const Vector2 s = frame_.ToScreen(local);
    return {s.x, screen_.y - s.y};
}

uint32_t UiPainter::Pack(const Color& c) const { return c.WithAlpha(c.a * alpha_).ToAbgr32(); }

void UiPainter::EmitConvex(std::span<const Vector2> localPoints, uint32_t color) {
    if (localPoints.size() < 3) return;
    std::vector<ImVec2> pts;
    pts.reserve(localPoints.size());
    for (const Vector2& p : localPoints) {
        const Vector2 s = ToImGui(p);
        pts.emplace_back(s.x, s.y);
    }
    // ImGui wants clockwise on its y-down screen for the anti-aliased fringe to face out.
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const ImVec2& a = pts[i];
        const ImVec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(pts.begin(), pts.end());
    list_.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), color);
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
    const std::vector<Vector2> subject = CounterClockwise(points);
    for (const std::vector<Vector2>& region : mask_) {
        const std::vector<Vector2> piece = ClipConvex(subject, region);
        EmitConvex(piece, col);
    }
    list_.Flags = flags;
}

void UiPainter::FillRect(const Rect& r, const Color& color, float cornerRadius) {
    const float radius = std::min({cornerRadius, std::abs(r.width) * 0.5f, std::abs(r.height) * 0.5f});
    if (radius <= 0.0f) {
        const Vector2 pts[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
        FillConvex(pts, color);
        return;
    }
    const int n = ArcSegments(radius * pixelScale(), 2, 12);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(4 * (n + 1)));
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius}, {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius}, {r.xMin() + radius, r.yMin() + radius}};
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
    const int n = ArcSegments(std::max(std::abs(radii.x), std::abs(radii.y)) * pixelScale(), 12, 64);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(n));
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
    const Vector2 n = Vector2(-d.y, d.x) / len * (thickness * 0.5f);
    const Vector2 pts[4] = {a - n, b - n, b + n, a + n};
    FillConvex(pts, color);
}

void UiPainter::Texture(uint64_t textureId, const Rect& r, const Rect& uv, const Color& color) {
    const uint32_t col = Pack(color);
    if ((col >> 24) == 0) return;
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
    const int first = list_.VtxBuffer.Size;
    const ImVec4 noCull(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
    list_.AddText(font, px, ImVec2(s.x, screen_.y - s.y), col, text.data(), text.data() + text.size(), 0.0f, &noCull);
    const float r = frame_.rotation * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float sn = std::sin(r);
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        ImVec2& v = list_.VtxBuffer[i].pos;
        const Vector2 d(v.x - frame_.pivot.x, (screen_.y - v.y) - frame_.pivot.y);
        const Vector2 turned(d.x * c - d.y * sn, d.x * sn + d.y * c);
        v = ImVec2(frame_.pivot.x + turned.x, screen_.y - (frame_.pivot.y + turned.y));
    }
}

void UiPainter::SetFillMask(std::vector<std::vector<Vector2>> regions) {
    mask_.clear();
    for (const auto& r : regions) mask_.push_back(CounterClockwise(r));
    masked_ = true;
}

void UiPainter::ClearFillMask() {
    mask_.clear();
    masked_ = false;
}

}  // namespace hf
