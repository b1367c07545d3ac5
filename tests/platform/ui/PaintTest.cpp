/*
 * Builds UI frames and checks what would be drawn, either as pixels from a software rasteriser or
 * directly in ImGui's vertices and commands. A test loads a scene, runs Step and then asks for a
 * frame; later changes to alpha, scale or rotation show up in the next frame without another Step.
 * Pixel probes count y upwards like the layout, whereas ImGui's own vertices and clip rectangles
 * count it downwards. The last test needs no scene and checks the polygons of partly filled images
 * on their own.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>

#include "DrawDataRaster.h"
#include "UiTestSupport.h"
#include "platform/ui/UiContext.h"

namespace hf::testing {
namespace {

constexpr Color kButton{0.2f, 0.4f, 0.9f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Compares red, green and blue and leaves alpha out, so a translucent colour has to be blended
// with its background before it is passed in.
bool Near(const Color& a, const Color& b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class PaintTest : public UiFixture {
protected:
    // Draw data from ImGui lasts only until its next frame begins, so the tests rasterise or read
    // one frame before they ask for another.
    ImDrawData& Frame(int w, int h) { return *UiContext::BuildFrame(scene(), Vector2(w, h), 1.0f / 60.0f); }
    static void MaybeSave(const DrawDataRaster& r, const char* name) {
        // Set HEROFRONT_UI_SNAPSHOTS to a folder to look at what the tests draw.
        if (const char* dir = std::getenv("HEROFRONT_UI_SNAPSHOTS")) r.WritePng(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(PaintTest, AScreenDrawsWhereItsLayoutSaysOnAHalfSizeScreen) {
    ScopedScreen screen(640, 360);
    Load([&](Scene& s) {
        Canvas& c = UiBuilder::CreateCanvas(s, "Canvas", {1280, 720});  // drawn at half size
        Button& play = UiBuilder::CreateButton(c, "Play", "PLAY", {400, 120});
        play.GetComponent<Image>()->color = kButton;
        // With the sprite removed and the colour set, the button is a flat rectangle whose pixels
        // can be compared with one known colour.
        play.GetComponent<Image>()->sprite = nullptr;
        Image& bar = UiBuilder::CreateImage(c, "Health", kRed, nullptr, {400, 40});
        bar.rectTransform()->anchoredPosition = {0, -200};
        bar.type = Image::Type::Filled;
        bar.fillMethod = Image::FillMethod::Horizontal;
        bar.fillAmount = 0.5f;
        Image& ring = UiBuilder::CreateImage(c, "Ulti", Color::white, Sprite::Circle(), {200, 200});
        ring.rectTransform()->anchoredPosition = {-450, 150};
        ring.type = Image::Type::Filled;
        ring.fillOrigin = 2;  // from the top, clockwise
        // No fill method is set here, unlike on the bar, so this relies on the default being a
        // radial sweep.
        ring.fillAmount = 0.25f;
        Image& faded = UiBuilder::CreateImage(c, "Heal", Color::white, nullptr, {100, 100});
        faded.rectTransform()->anchoredPosition = {450, 150};
        faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    });
    Step();
    const DrawDataRaster px(Frame(640, 360), 640, 360);
    MaybeSave(px, "screen");
    // Button: 200x60 pixels around the centre; its label in white in the middle.
    EXPECT_TRUE(Near(px.At(320 - 90, 180), kButton));
    // The button's left edge is 100 pixels from the centre, so the probes at 90 and 110 lie on
    // either side of it.
    EXPECT_TRUE(Near(px.At(320 - 110, 180), Color::black)) << "outside the button";
    // Counts white pixels over an area, because where a single glyph pixel falls depends on the
    // font.
    EXPECT_GT(px.CountNear(290, 170, 350, 190, Color::white, 0.1f), 40) << "the label's glyphs";
    // Health bar at half: 200 pixels wide, 10 high, centred 100 pixels down; left half red.
    EXPECT_TRUE(Near(px.At(320 - 50, 80), kRed));
    // The bar runs from x = 220 to 420 and its fill ends at 320; the probes are at 270 and 370.
    EXPECT_TRUE(Near(px.At(320 + 50, 80), Color::black));
    // A quarter of the ring, from twelve to three o'clock.
    const int rx = 320 - 225;
    const int ry = 180 + 75;
    // The disc has a radius of 50 pixels on this screen and the probes are 28 from its centre, so
    // the two black ones are inside the disc and dark only because those quarters are not filled.
    EXPECT_TRUE(Near(px.At(rx + 20, ry + 20), Color::white));
    EXPECT_TRUE(Near(px.At(rx - 20, ry + 20), Color::black));
    EXPECT_TRUE(Near(px.At(rx + 20, ry - 20), Color::black));
    // Half-transparent white over black.
    EXPECT_TRUE(Near(px.At(320 + 225, 180 + 75), Color(0.5f, 0.5f, 0.5f, 1.0f), 0.03f));
}

TEST_F(PaintTest, AScrollViewClipsItsContentToTheViewport) {
    Load([&](Scene& s) {
        ScrollRect& view = UiBuilder::CreateScrollView(PixelCanvas(s), "List", {416, 216});  // viewport 400x200
        // The view is 8 pixels larger than its viewport on each side. The probes 105 pixels from
        // the centre fall on that margin, so its own background must be clear for them to read
        // black.
        view.GetComponent<Image>()->color = Color::clear;
        Image& tall = UiBuilder::CreateImage(*view.content.Get(), "Row", kRed, nullptr, {400, 600});
        // Hangs from the top edge of the content, so the 600 pixel row fills the viewport and runs
        // on far below it.
        tall.rectTransform()->SetAnchor({0.5f, 1.0f});
        tall.rectTransform()->pivot = {0.5f, 1.0f};
    });
    Step();
    ImDrawData& data = Frame(1280, 720);
    const DrawDataRaster px(data, 1280, 720);
    EXPECT_TRUE(Near(px.At(640, 360), kRed));
    EXPECT_TRUE(Near(px.At(640, 360 + 95), kRed));
    EXPECT_TRUE(Near(px.At(640, 360 + 105), Color::black)) << "above the viewport";
    EXPECT_TRUE(Near(px.At(640, 360 - 105), Color::black)) << "below the viewport";
    // The clip travels with the draw command, for the renderer's scissor.
    bool found = false;
    for (const ImDrawCmd& cmd : data.CmdLists[0]->CmdBuffer) {
        // ImGui stores a clip as left, top, right and bottom, not as a position and size. The
        // viewport is centred on 1280 x 720, so its edges are 640 - 200 = 440, 360 - 100 = 260,
        // 840 and 460, and the y values are the same counted from either end.
        if (cmd.ClipRect.y == 260.0f && cmd.ClipRect.w == 460.0f && cmd.ClipRect.x == 440.0f && cmd.ClipRect.z == 840.0f) found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(PaintTest, HiddenCanvasesAndInvisibleGroupsDrawNothing) {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Load([&](Scene& s) {
        canvas = &PixelCanvas(s);
        group = &canvas->gameObject().AddComponent<CanvasGroup>();
        UiBuilder::CreateButton(*canvas, "Play", "PLAY");
    });
    Step();
    const int shown = Frame(1280, 720).TotalVtxCount;
    EXPECT_GT(shown, 0);
    group->alpha = 0.0f;
    // An invisible group has to be left out altogether: vertices drawn with zero alpha would still
    // be counted here.
    EXPECT_EQ(Frame(1280, 720).TotalVtxCount, 0);
    group->alpha = 1.0f;
    canvas->SetEnabled(false);
    EXPECT_EQ(Frame(1280, 720).TotalVtxCount, 0);
    canvas->SetEnabled(true);
    // The same count as before shows that everything came back after both switches.
    EXPECT_EQ(Frame(1280, 720).TotalVtxCount, shown);
}

TEST_F(PaintTest, AnElementScaledToNothingDrawsNothingAndGrowsBack) {
    Image* ring = nullptr;
    Load([&](Scene& s) {
        ring = &UiBuilder::CreateImage(PixelCanvas(s), "Ring", Color::white, Sprite::Ring(0.1f), {150, 150});
    });
    Step();
    const DrawDataRaster full(Frame(1280, 720), 1280, 720);
    // The outer radius is 75 pixels, so a probe 71 from the centre lands on the band.
    EXPECT_TRUE(Near(full.At(640 + 71, 360), Color::white)) << "the band of the ring";
    // Zero on a single axis flattens the ring to a line. That has no area either, so it must give
    // no vertices, just like zero on all axes.
    for (const Vector3 scale : {Vector3(0.0f), Vector3(0.0f, 1.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f)}) {
        ring->transform().SetLocalScale(scale);
        EXPECT_EQ(Frame(1280, 720).TotalVtxCount, 0);
    }
    ring->transform().SetLocalScale(Vector3(0.5f));
    const DrawDataRaster half(Frame(1280, 720), 1280, 720);
    // At half size the outer radius is 37.5: the band has moved to 36 pixels from the centre, and
    // the old place at 71 is empty.
    EXPECT_TRUE(Near(half.At(640 + 36, 360), Color::white)) << "the band at half size";
    EXPECT_TRUE(Near(half.At(640 + 71, 360), Color::black));
}

TEST_F(PaintTest, RichTextRunsKeepTheirColoursAndRawImagesTheirTexture) {
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        Text& t = UiBuilder::CreateText(c, "Kill", "<color=#ff0000>Red</color> Blue", 48, TextAnchor::MiddleCenter,
                                        {600, 100});
        // Applies to the text outside the colour tag, so "Blue" takes this colour while "Red"
        // keeps the one from its tag.
        t.color = Color::blue;
        RawImage& raw = UiBuilder::CreateRawImage(c, "Skill");
        raw.rectTransform()->anchoredPosition = {0, -200};
        // An arbitrary marker to look for in the draw commands. The frame is never rasterised in
        // this test, so no texture has to stand behind it.
        raw.textureId = 42;
    });
    Step();
    ImDrawData& data = Frame(1280, 720);
    bool red = false;
    bool blue = false;
    // Vertex colours are exact, whereas the pixels at the edges of glyphs are blended with the
    // background.
    for (const ImDrawVert& v : data.CmdLists[0]->VtxBuffer) {
        red = red || v.col == IM_COL32(255, 0, 0, 255);
        blue = blue || v.col == IM_COL32(0, 0, 255, 255);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    bool textured = false;
    for (const ImDrawCmd& cmd : data.CmdLists[0]->CmdBuffer) {
        textured = textured || reinterpret_cast<uintptr_t>(cmd.TextureId) == 42u;
    }
    EXPECT_TRUE(textured) << "the renderer gets the raw image's texture handle";
}

TEST_F(PaintTest, TheDefaultWidgetsDrawRoundedCornersFillsAndMarks) {
    Slider* volume = nullptr;
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        Image& panel = UiBuilder::CreateImage(c, "Panel", UiBuilder::style().panel, Sprite::RoundedRect(24), {900, 600});
        Text& title = UiBuilder::CreateText(panel, "Title", "<b>SETTINGS</b>  <color=#ffcc00>v0.1</color>", 44);
        title.rectTransform()->anchoredPosition = {0, 240};
        Button& back = UiBuilder::CreateButton(panel, "Back", "BACK");
        back.rectTransform()->anchoredPosition = {-250, -220};
        volume = &UiBuilder::CreateSlider(panel, "Volume", 0, 10, 7);
        volume->rectTransform()->anchoredPosition = {0, 120};
        Toggle& blood = UiBuilder::CreateToggle(panel, "Blood", "Blood effects");
        blood.rectTransform()->anchoredPosition = {-150, 20};
        Dropdown& q = UiBuilder::CreateDropdown(panel, "Quality", {"Low", "Medium", "High"});
        q.rectTransform()->anchoredPosition = {200, 20};
        InputField& name = UiBuilder::CreateInputField(panel, "Name", "Your name");
        name.rectTransform()->anchoredPosition = {0, -90};
    });
    Step(2);
    const DrawDataRaster px(Frame(1280, 720), 1280, 720);
    MaybeSave(px, "settings");
    const Rect back = scene().Find("Canvas/Panel/Back")->GetComponent<RectTransform>()->GetScreenRect();
    const Color button = UiBuilder::style().button;
    EXPECT_TRUE(Near(px.At(static_cast<int>(back.x) + 20, static_cast<int>(back.center().y)), button));
    // One pixel in from the top left corner of the rectangle; square corners would show the button
    // colour here.
    EXPECT_FALSE(Near(px.At(static_cast<int>(back.x) + 1, static_cast<int>(back.yMax()) - 1), button)) << "a rounded corner";
    // Slider at 7 of 10: the fill reaches 70% of the handle's travel, the track shows after it.
    const Rect slide = scene().Find("Canvas/Panel/Volume/Handle Slide Area")->GetComponent<RectTransform>()->GetScreenRect();
    const int y = static_cast<int>(slide.center().y) + 10;  // off the centre line: the fill is as high as the track
    // The value splits the track at 0.7 of the slide area, so 0.4 lies in the fill, 0.9 on the
    // bare track and 0.7 under the handle.
    EXPECT_TRUE(Near(px.At(static_cast<int>(slide.x + 0.4f * slide.width), y), UiBuilder::style().fill));
    EXPECT_TRUE(Near(px.At(static_cast<int>(slide.x + 0.9f * slide.width), y), UiBuilder::style().field, 0.03f));
    EXPECT_TRUE(Near(px.At(static_cast<int>(slide.x + 0.7f * slide.width), y), Color::white)) << "the handle";
    const Color panel = UiBuilder::style().panel;
    // The panel is translucent and the raster starts out black, so the expected colour is the
    // panel's multiplied by its alpha.
    const Color panelOverBlack(panel.r * panel.a, panel.g * panel.a, panel.b * panel.a);
    EXPECT_TRUE(Near(px.At(static_cast<int>(slide.x + 0.4f * slide.width), y + 12), panelOverBlack, 0.03f))
        << "above the track";
    const Rect box = scene().Find("Canvas/Panel/Blood/Background")->GetComponent<RectTransform>()->GetScreenRect();
    // Nothing has clicked the toggle, so the mark also shows that a new toggle starts switched on.
    EXPECT_GT(px.CountNear(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.xMax()),
                           static_cast<int>(box.yMax()), Color::white, 0.1f),
              50)
        << "the check mark";
    const Rect caption = scene().Find("Canvas/Panel/Quality/Text")->GetComponent<RectTransform>()->GetScreenRect();
    // No option has been picked either, so the caption has to show the one selected by default.
    EXPECT_GT(px.CountNear(static_cast<int>(caption.x), static_cast<int>(caption.y), static_cast<int>(caption.xMax()),
                           static_cast<int>(caption.yMax()), Color::white, 0.15f),
              30)
        << "the chosen option's text";

    // Focus the name field and open the list: the list covers what is below the drop-down.
    scene().Find("Canvas/Panel/Name")->GetComponent<InputField>()->SetText("Leo");
    scene().Find("Canvas/Panel/Name")->GetComponent<InputField>()->ActivateInputField();
    Dropdown& quality = *scene().Find("Canvas/Panel/Quality")->GetComponent<Dropdown>();
    quality.Show();
    Step();
    const DrawDataRaster open(Frame(1280, 720), 1280, 720);
    MaybeSave(open, "settings_open");
    const Rect drop = quality.rectTransform()->GetScreenRect();
    // 20 pixels below the drop-down's bottom edge is inside the first row of the list, and 8 from
    // the left keeps the probe near the row's edge, where its background shows.
    EXPECT_TRUE(Near(open.At(static_cast<int>(drop.x) + 8, static_cast<int>(drop.y) - 20), quality.selectedItemColor, 0.03f))
        << "the chosen option, first in the list";
    const Rect field = scene().Find("Canvas/Panel/Name/Text")->GetComponent<RectTransform>()->GetScreenRect();
    // The caret's place is worked out as the left edge of the text area plus the measured width of
    // "Leo". This needs the field's own font size and holds without scaling because the canvas is
    // one unit to a pixel.
    const float textEnd = field.x + UiContext::MeasureText("Leo", UiBuilder::style().fontSize).x;
    EXPECT_TRUE(Near(open.At(static_cast<int>(textEnd) + 1, static_cast<int>(field.center().y)), Color::white))
        << "the caret after the text";
}

TEST_F(PaintTest, RotatedTextTurnsWithItsElement) {
    Text* label = nullptr;
    Load([&](Scene& s) {
        label = &UiBuilder::CreateText(PixelCanvas(s), "Banner", "TRIPLE KILL", 40, TextAnchor::MiddleCenter, {600, 60});
    });
    Step();
    // Draws a new frame at each call and returns the size and centre of the box around all its
    // vertices. The limits start the wrong way round, so the first vertex sets both.
    const auto bounds = [&] {
        ImDrawData& data = Frame(1280, 720);
        ImVec2 lo(1e9f, 1e9f);
        ImVec2 hi(-1e9f, -1e9f);
        for (const ImDrawVert& v : data.CmdLists[0]->VtxBuffer) {
            lo = ImVec2(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y));
            hi = ImVec2(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y));
        }
        return std::pair(ImVec2(hi.x - lo.x, hi.y - lo.y), ImVec2((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f));
    };
    const auto [flat, flatCentre] = bounds();
    // The text has to be clearly wider than high, or the swapped sizes below would match even if
    // it had not turned.
    EXPECT_GT(flat.x, 3.0f * flat.y);
    label->transform().SetLocalEulerAngles({0, 0, 90});
    const auto [turned, turnedCentre] = bounds();
    EXPECT_NEAR(turned.x, flat.y, 1.0f);
    EXPECT_NEAR(turned.y, flat.x, 1.0f);
    // The glyphs' centre need not lie on the pivot. If it is 2 pixels below, which is 362 in
    // ImGui's downward y, a quarter turn counter-clockwise carries it 2 pixels to the right, to x
    // = 642.
    EXPECT_NEAR(turnedCentre.x, 640.0f + (flatCentre.y - 360.0f), 1.0f) << "turned about the pivot";
}

TEST(ImageFill, RegionsCoverExactlyTheFilledPart) {
    const Rect r(0, 0, 100, 50);
    // A point is inside a convex polygon when it lies on the same side of every edge. The first
    // cross product that is not zero sets the side, so either winding works, and a point exactly
    // on an edge counts as inside. A region that was not convex would be judged wrongly.
    const auto inside = [](const std::vector<std::vector<Vector2>>& regions, const Vector2& p) {
        for (const auto& poly : regions) {
            bool in = true;
            float sign = 0.0f;
            for (size_t i = 0; i < poly.size(); ++i) {
                const Vector2 a = poly[i];
                const Vector2 b = poly[(i + 1) % poly.size()];
                const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                if (sign == 0.0f) sign = cross;
                if (cross * sign < 0.0f) in = false;
            }
            if (in) return true;
        }
        return false;
    };
    using M = Image::FillMethod;
    // An empty fill gives no polygons at all, not one without area.
    EXPECT_TRUE(Image::FillRegions(r, M::Horizontal, 0, true, 0.0f).empty());
    // Origin 1 is the right edge here, so 0.3 covers x from 70 to 100; for the vertical fill below
    // it is the top, and half covers y from 25 to 50.
    const auto right = Image::FillRegions(r, M::Horizontal, 1, true, 0.3f);
    EXPECT_TRUE(inside(right, {90, 25}));
    EXPECT_FALSE(inside(right, {60, 25}));
    const auto top = Image::FillRegions(r, M::Vertical, 1, true, 0.5f);
    EXPECT_TRUE(inside(top, {10, 40}));
    EXPECT_FALSE(inside(top, {10, 10}));
    // Three quarters from the bottom, counter-clockwise: everything but the lower-left quarter.
    const auto radial = Image::FillRegions(r, M::Radial360, 0, false, 0.75f);
    EXPECT_TRUE(inside(radial, {90, 5}));
    EXPECT_TRUE(inside(radial, {90, 45}));
    EXPECT_TRUE(inside(radial, {10, 45}));
    EXPECT_FALSE(inside(radial, {10, 5}));
    // The point (1, 1) lies outside the ellipse that fits in the rectangle, so the sweep must
    // reach the rectangle's own edges and not stop at an arc.
    EXPECT_TRUE(inside(Image::FillRegions(r, M::Radial360, 3, true, 1.0f), {1, 1})) << "a full sweep covers the corners";
}

}  // namespace
}  // namespace hf::testing
