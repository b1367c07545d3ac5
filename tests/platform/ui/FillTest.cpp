// The painter's filled shapes: the pixels ImGui's own fill would give, from triangles a
// software rasteriser draws cheaply.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "DrawDataRaster.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiPainter.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Being translucent, it brings out mistakes that an opaque colour would hide: where two triangles
// overlap, the pixel is blended twice and differs.
const Color kPanel{0.12f, 0.08f, 0.08f, 0.62f};

// The colour stands apart from the paint function so that the reference fill can use the same one.
struct Shape {
    const char* name;
    Color color;
    std::function<void(UiPainter&, const Color&)> paint;
};

class FillTest : public EngineFixture {
protected:
    // One UI frame of `paint` alone.
    ImDrawData& Frame(const std::function<void(ImDrawList&)>& paint) {
        // The callback holds `paint` by reference, so it is removed again below before that
        // argument can go out of scope.
        const int id = UiContext::AddPainter(0, [&](Scene&, ImDrawList& dl, const Vector2&) { paint(dl); });
        ImDrawData* data = UiContext::BuildFrame(LoadEmpty(), Vector2(kWidth, kHeight), 1.0f / 60.0f);
        UiContext::RemovePainter(id);
        // ImGui owns this data and reuses it for the next frame, so callers rasterise it before
        // they call Frame again.
        return *data;
    }
    static void Painted(ImDrawList& dl, const Shape& shape) {
        UiPainter painter(dl, Vector2(kWidth, kHeight));
        painter.Begin(UiFrame{}, Rect(0.0f, 0.0f, kWidth, kHeight), 1.0f);
        shape.paint(painter, shape.color);
        painter.End();
    }
    // The outline of an anti-aliased fill: the middle of each inner and outer fringe vertex pair.
    static std::vector<ImVec2> Outline(const ImDrawList& dl, int firstVertex) {
        // Relies on the vertices from `firstVertex` on being strict inner and outer pairs, with
        // nothing else drawn after them. A pair at x 19.5 and 20.5 gives the true edge at 20.
        std::vector<ImVec2> pts;
        for (int i = firstVertex; i + 1 < dl.VtxBuffer.Size; i += 2) {
            const ImVec2 a = dl.VtxBuffer[i].pos;
            const ImVec2 b = dl.VtxBuffer[i + 1].pos;
            pts.emplace_back((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        }
        return pts;
    }
};

// The first entry is also the subject of the sliver test, so it has to stay the wide panel. The
// pill's radius of 15 is half its width, which makes both ends full half circles.
const Shape kShapes[] = {
    {"wide panel", kPanel, [](UiPainter& p, const Color& c) { p.FillRect(Rect(20.0f, 60.0f, 280.0f, 64.0f), c, 20.0f); }},
    {"tall pill", Color::white, [](UiPainter& p, const Color& c) { p.FillRect(Rect(140.0f, 10.0f, 30.0f, 180.0f), c, 15.0f); }},
    {"button circle", kPanel, [](UiPainter& p, const Color& c) { p.FillEllipse(Rect(100.0f, 40.0f, 127.0f, 127.0f), c); }},
    {"oval", Color::white, [](UiPainter& p, const Color& c) { p.FillEllipse(Rect(30.0f, 80.0f, 260.0f, 40.0f), c); }},
    {"tilted bar", kPanel, [](UiPainter& p, const Color& c) { p.Line({30.0f, 30.0f}, {290.0f, 170.0f}, 9.0f, c); }},
};

TEST_F(FillTest, ShapesDrawThePixelsOfImGuisOwnFillOfTheSameOutline) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::vector<ImVec2> outline;
        // Building this frame also fills `outline` as a side effect, so it has to come before the
        // reference frame, which fills that outline.
        const DrawDataRaster ours(Frame([&](ImDrawList& dl) {
                                      // Remembers where the shape's vertices begin, so that
                                      // Outline skips those already in the list.
                                      const int first = dl.VtxBuffer.Size;
                                      Painted(dl, shape);
                                      outline = Outline(dl, first);
                                  }),
                                  kWidth, kHeight);
        ASSERT_GE(outline.size(), 4u);
        // Gives ImGui the painter's own points, so the comparison tests how the inside is split
        // into triangles and not how finely the curves are cut.
        const DrawDataRaster imgui(Frame([&](ImDrawList& dl) {
                                       dl.AddConvexPolyFilled(outline.data(), static_cast<int>(outline.size()),
                                                              shape.color.ToAbgr32());
                                   }),
                                   kWidth, kHeight);
        int differing = 0;
        int covered = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color a = ours.At(x, y);
                const Color b = imgui.At(x, y);
                // The background is black, so a channel above zero means that something was drawn
                // there.
                if (a.r + a.g + a.b > 0.0f) ++covered;
                const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // Allows one and a half steps of an 8-bit channel, so a rounding difference of one
                // step does not count.
                if (d > 1.5f / 255.0f) ++differing;
            }
        }
        // Two empty images would also agree, so the shape must cover a fair number of pixels.
        EXPECT_GT(covered, 1000) << "the shape was drawn";
        EXPECT_EQ(differing, 0);
    }
}

// What a software rasteriser pays for besides the pixels: every block each triangle's edges
// cross. A fan from one corner of a wide panel crosses it with long slivers.
float InsideEdgeLength(const ImDrawList& dl) {
    // An edge shared by two triangles is added for both, which matches the cost described above
    // and treats both fills alike.
    float length = 0.0f;
    for (int k = 0; k + 2 < dl.IdxBuffer.Size; k += 3) {
        const ImDrawVert* v[3] = {&dl.VtxBuffer[dl.IdxBuffer[k]], &dl.VtxBuffer[dl.IdxBuffer[k + 1]],
                                  &dl.VtxBuffer[dl.IdxBuffer[k + 2]]};
        // The top byte of a packed ImGui colour is its alpha, and the outer rim of the fringe has
        // alpha 0. One such corner is enough to leave the triangle out.
        if (std::any_of(v, v + 3, [](const ImDrawVert* x) { return (x->col >> 24) == 0; })) continue;  // fringe
        for (int e = 0; e < 3; ++e) {
            const ImVec2 a = v[e]->pos;
            const ImVec2 b = v[(e + 1) % 3]->pos;
            length += std::hypot(b.x - a.x, b.y - a.y);
        }
    }
    return length;
}

TEST_F(FillTest, AWidePanelsInsideIsNotAFanOfSlivers) {
    float ours = 0.0f;
    float fan = 0.0f;
    Frame([&](ImDrawList& dl) {
        const int first = dl.VtxBuffer.Size;
        Painted(dl, kShapes[0]);
        ours = InsideEdgeLength(dl);
        const std::vector<ImVec2> outline = Outline(dl, first);
        // A private list that borrows the frame's shared data and is never shown; just its
        // triangles are measured. It starts without any state, so it needs the reset, a clip
        // rectangle and a texture before a fill can be added.
        ImDrawList reference(dl._Data);
        reference._ResetForNewFrame();
        reference.PushClipRectFullScreen();
        reference.PushTextureID(ImGui::GetIO().Fonts->TexID);
        reference.AddConvexPolyFilled(outline.data(), static_cast<int>(outline.size()), kPanel.ToAbgr32());
        fan = InsideEdgeLength(reference);
    });
    // A fan length of zero would mean that the reference drew nothing to compare with.
    ASSERT_GT(fan, 0.0f);
    EXPECT_LT(ours, fan / 2.0f) << "inside edges " << ours << " px against a fan's " << fan;
}

TEST_F(FillTest, RoundedCornersStayWithinAQuarterPixelOfTheirArc) {
    for (const float radius : {3.0f, 12.0f, 40.0f}) {
        SCOPED_TRACE(radius);
        // The checks run inside the callback, while the vertices are at hand in the draw list; the
        // returned frame is not used.
        Frame([&](ImDrawList& dl) {
            const int first = dl.VtxBuffer.Size;
            const Rect r(20.0f, 20.0f, 280.0f, 160.0f);
            UiPainter painter(dl, Vector2(kWidth, kHeight));
            painter.Begin(UiFrame{}, Rect(0.0f, 0.0f, kWidth, kHeight), 1.0f);
            painter.FillRect(r, Color::white, radius);
            painter.End();
            // The bottom-left corner's centre, on ImGui's y-down screen.
            const ImVec2 centre(r.xMin() + radius, kHeight - (r.yMin() + radius));
            const std::vector<ImVec2> pts = Outline(dl, first);
            int onArc = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const ImVec2 a = pts[i];
                // The modulo joins the last point to the first, so the closing edge is checked
                // too.
                const ImVec2 b = pts[(i + 1) % pts.size()];
                // Keeps the edges with both ends in the corner's quarter. For radius 12 the centre
                // is (32, 168), so both ends need x up to 32 and y from 168 down the screen; the
                // straight sides leave that area at one end and drop out.
                if (a.x > centre.x + 1e-3f || b.x > centre.x + 1e-3f || a.y < centre.y - 1e-3f || b.y < centre.y - 1e-3f) continue;
                ++onArc;
                // The middle of a chord is its point nearest the centre, so radius minus this
                // distance is the largest gap to the arc. At radius 3, two chords per corner leave
                // 3 * (1 - cos 22.5°), about 0.23 pixel, which passes; one chord would leave about
                // 0.88.
                const float mid = std::hypot((a.x + b.x) * 0.5f - centre.x, (a.y + b.y) * 0.5f - centre.y);
                EXPECT_LE(radius - mid, 0.25f + 1e-3f) << "a chord strays inside the arc";
                EXPECT_NEAR(std::hypot(a.x - centre.x, a.y - centre.y), radius, 1e-3f) << "corners lie on the arc";
            }
            // Also fails when no edge was found in the corner, in which case the checks in the
            // loop would not have run.
            EXPECT_GE(onArc, 2) << "a corner is more than one chord";
        });
    }
}

}  // namespace
}  // namespace hf::testing
