/*
 * Checks where the layout puts elements on the screen, against rectangles worked out by hand. The
 * tests build a small hierarchy in Load and then read screen rectangles or cast a ray at chosen
 * points; where a test sets its own screen size, it does so before Load. Positions are in screen
 * pixels with the origin at the bottom left, while sizes set on elements are in the canvas's
 * reference pixels, and the canvas scale links the two. The grid test runs UiTree::Collect after
 * building and after changing the grid, before it reads the cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace hf::testing {
namespace {

struct ScaleCase {
    const char* name;
    int width;
    int height;
    Canvas::ScreenMatchMode mode;
    float match;
    float expected;
};

// googletest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    ScopedScreen screen(c.width, c.height);
    Canvas* canvas = nullptr;
    Load([&](Scene& s) {
        canvas = &UiBuilder::CreateCanvas(s, "Canvas", {1920, 1080});
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
    });
    // The canvas size is the screen divided by the scale: 2400 x 1080 at 1.25 gives 1920 x 864
    // reference pixels.
    EXPECT_NEAR(canvas->currentScaleFactor(), c.expected, 1e-4f);
    EXPECT_NEAR(canvas->size().x, static_cast<float>(c.width) / c.expected, 0.01f);
    EXPECT_NEAR(canvas->size().y, static_cast<float>(c.height) / c.expected, 0.01f);
}

using Mode = Canvas::ScreenMatchMode;
// The scale comes from two ratios, screen width over 1920 and screen height over 1080. For 2400 x
// 1080 they are 1.25 and 1: Expand takes the smaller, Shrink the larger, and match blends from
// width at 0 to height at 1. At 1280 x 720 both are 2/3, so match makes no difference. For 2048 x
// 1536 they are 1.067 and 1.422, and Expand takes the first.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{"SameAspectAnyMatch", 1280, 720, Mode::MatchWidthOrHeight, 0.3f, 2.0f / 3.0f},
                      ScaleCase{"WidePhoneMatchWidth", 2400, 1080, Mode::MatchWidthOrHeight, 0.0f, 1.25f},
                      ScaleCase{"WidePhoneMatchHeight", 2400, 1080, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                      // Halfway in log space: the geometric mean of 1.25 and 1.
                      ScaleCase{"WidePhoneHalfway", 2400, 1080, Mode::MatchWidthOrHeight, 0.5f, 1.118034f},
                      ScaleCase{"WidePhoneExpand", 2400, 1080, Mode::Expand, 0.0f, 1.0f},
                      ScaleCase{"WidePhoneShrink", 2400, 1080, Mode::Shrink, 0.0f, 1.25f},
                      ScaleCase{"TabletExpand", 2048, 1536, Mode::Expand, 0.0f, 2048.0f / 1920.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct Resolution2 {
    int width;
    int height;
    float scale;  // of a 1920x1080 canvas matching halfway
};

void PrintTo(const Resolution2& r, std::ostream* os) { *os << r.width << "x" << r.height; }

class AnchorLayout : public UiFixture, public ::testing::WithParamInterface<Resolution2> {};

TEST_P(AnchorLayout, AnchoredElementsFollowTheirCornersAndStretchedOnesTheirEdges) {
    const Resolution2 res = GetParam();
    ScopedScreen screen(res.width, res.height);
    RectTransform* corner = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* child = nullptr;
    Load([&](Scene& s) {
        Canvas& c = UiBuilder::CreateCanvas(s, "Canvas", {1920, 1080});
        // Anchor and pivot are both the top right corner, so the position is the gap between the
        // two corners, negative because it points inwards.
        corner = &UiBuilder::CreateRect(c, "Pause", {200, 100});
        corner->SetAnchor({1, 1});
        corner->pivot = {1, 1};
        corner->anchoredPosition = {-20, -30};
        bar = &UiBuilder::CreateRect(c, "Bar");
        // Anchored to the full width and the bottom quarter of the canvas, then inset by 10 on
        // every side through the offsets.
        bar->anchorMin = {0, 0};
        bar->anchorMax = {1, 0.25f};
        bar->SetOffsetMin({10, 10});
        bar->SetOffsetMax({-10, -10});
        child = &UiBuilder::CreateRect(*bar, "Icon", {40, 40});
        // Hangs on the middle of the bar's left edge, so its place depends on the bar's stretched
        // size and not directly on the canvas.
        child->SetAnchor({0, 0.5f});
        child->pivot = {0, 0.5f};
        child->anchoredPosition = {5, 0};
    });
    const float s = res.scale;
    const float w = static_cast<float>(res.width);
    const float h = static_cast<float>(res.height);
    const auto expectRect = [](const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 0.05f);
        EXPECT_NEAR(got.y, want.y, 0.05f);
        EXPECT_NEAR(got.width, want.width, 0.05f);
        EXPECT_NEAR(got.height, want.height, 0.05f);
    };
    // At 1280 x 720 the scale is 2/3, which puts the left edge at 1280 - 13.33 - 133.33 = 1133.33
    // and the bottom at 720 - 20 - 66.67 = 633.33.
    expectRect(corner->GetScreenRect(), Rect(w - 20 * s - 200 * s, h - 30 * s - 100 * s, 200 * s, 100 * s));
    const Rect barRect(10 * s, 10 * s, w - 20 * s, 0.25f * h - 20 * s);
    expectRect(bar->GetScreenRect(), barRect);
    expectRect(child->GetScreenRect(), Rect(barRect.x + 5 * s, barRect.center().y - 20 * s, 40 * s, 40 * s));
    // For 1280 x 720 this is 1266.67 / (2/3) = 1900, the reference width of 1920 less the two
    // insets.
    EXPECT_NEAR(bar->rect().width, barRect.width / s, 0.05f) << "rect() is in reference pixels";
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, AnchorLayout,
                         ::testing::Values(Resolution2{1280, 720, 2.0f / 3.0f}, Resolution2{2400, 1080, 1.118034f}));

TEST_F(UiFixture, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    Load([&](Scene& s) { UiBuilder::CreateCanvas(s, "Canvas", {1280, 720}); });
    RectTransform& r = UiBuilder::CreateRect(*scene().Find("Canvas")->GetComponent<Canvas>(), "R");
    r.anchorMin = {0.2f, 0.1f};
    r.anchorMax = {0.6f, 0.5f};
    // With the pivot off the centre, setting one offset has to move the position by a share of the
    // size change; otherwise the opposite edge would shift. Setting the maximum must therefore
    // leave the minimum at (12, -4).
    r.pivot = {0.25f, 0.75f};
    r.SetOffsetMin({12, -4});
    r.SetOffsetMax({-30, 50});
    EXPECT_NEAR(r.offsetMin().x, 12, 1e-4f);
    EXPECT_NEAR(r.offsetMin().y, -4, 1e-4f);
    EXPECT_NEAR(r.offsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(r.offsetMax().y, 50, 1e-4f);
    const Rect sr = r.GetScreenRect();
    EXPECT_NEAR(sr.x, 0.2f * 1280 + 12, 1e-3f);
    EXPECT_NEAR(sr.yMax(), 0.5f * 720 + 50, 1e-3f);
    // The anchors alone span 0.4 * 1280 = 512 pixels, so the width asked for is the final one and
    // not an addition to that span.
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(r.rect().width, 300, 1e-3f);
}

TEST_F(UiFixture, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Load([&](Scene& s) {
        Image& arrow = Box(PixelCanvas(s), "Indicator", {640, 360}, {200, 50});
        arrow.transform().SetLocalEulerAngles({0, 0, 90});  // stands upright
        Image& tip = Box(arrow, "Tip", {200, 25}, {20, 20});  // at the arrow's right end
        tip.transform().SetLocalScale({2, 2, 1});
    });
    // Collects the tree afresh for each point and turns a miss into "none", so that hits and
    // misses compare as names.
    const auto hitName = [&](const Vector2& p) {
        const UiHit hit = UiTree::Raycast(UiTree::Collect(scene(), {1280, 720}), p);
        return hit ? hit.object->name() : std::string("none");
    };
    EXPECT_EQ(hitName({640, 360 + 60}), "Indicator") << "the long side now runs up";
    EXPECT_EQ(hitName({640 + 60, 360}), "none");
    // The right end turned to the top: the tip sits at the top, twice its size.
    EXPECT_EQ(hitName({640 + 15, 360 + 100 + 15}), "Tip");
    // The tip reaches 20 pixels from its centre at (640, 460) after scaling. The point 15 away
    // hits only because of the doubled size, as it lies beyond the arrow's end at y = 460; 25 away
    // misses both.
    EXPECT_EQ(hitName({640 + 25, 360 + 100 + 25}), "none");
    const Rect tip = scene().Find("Canvas/Indicator/Tip")->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(tip.width, 40.0f, 1e-3f);
    EXPECT_NEAR(tip.center().x, 640.0f, 1e-3f);
    EXPECT_NEAR(tip.center().y, 460.0f, 1e-3f);
}

TEST_F(UiFixture, AGridPlacesCellsInRowsAndFitsItsHeightToThem) {
    GridLayoutGroup* grid = nullptr;
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        RectTransform& area = UiBuilder::CreateRect(c, "Heroes", {340, 100});
        area.SetAnchor({0, 1});
        area.pivot = {0, 1};
        area.anchoredPosition = {0, 0};
        grid = &area.gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding.left = 5;
        grid->padding.top = 8;
        grid->fitContentSize = true;
        for (int i = 0; i < 7; ++i) UiBuilder::CreateRect(area, "Cell " + std::to_string(i));
        s.CreateGameObject("Hidden", &area.transform()).AddComponent<RectTransform>().gameObject().SetActive(false);
    });
    // The cell rectangles read below are the ones this pass lays out.
    UiTree::Collect(scene(), {1280, 720});
    const auto cell = [&](int i) {
        return scene().Find("Canvas/Heroes/Cell " + std::to_string(i))->GetComponent<RectTransform>()->GetScreenRect();
    };
    // (340 - 5 + 10) / 110 = 3 columns, 3 rows.
    EXPECT_FLOAT_EQ(cell(0).x, 5.0f);
    EXPECT_FLOAT_EQ(cell(0).yMax(), 720.0f - 8.0f);
    EXPECT_FLOAT_EQ(cell(2).x, 5.0f + 2 * 110.0f);
    EXPECT_FLOAT_EQ(cell(3).x, 5.0f);
    // One row down is a cell height plus the spacing, 50 + 5. The fourth cell starts the second
    // row and the seventh stands alone in the third.
    EXPECT_FLOAT_EQ(cell(3).yMax(), 720.0f - 8.0f - 55.0f);
    EXPECT_FLOAT_EQ(cell(6).yMax(), 720.0f - 8.0f - 110.0f);
    EXPECT_FLOAT_EQ(cell(6).width, 100.0f);
    const RectTransform& area = *scene().Find("Canvas/Heroes")->GetComponent<RectTransform>();
    // 8 + 150 + 10 = 168 replaces the height of 100 the area was created with.
    EXPECT_FLOAT_EQ(area.rect().height, 8.0f + 3 * 50 + 2 * 5) << "the hidden child takes no cell";

    // New settings on the same grid are applied by the next Collect. Seven cells in two columns
    // need four rows, so the height grows to 8 + 200 + 15 = 223.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    UiTree::Collect(scene(), {1280, 720});
    // Starting from the right swaps the columns within the block of cells. The block itself stays
    // at the left padding, so the first cell is at 115 and not at the right edge of the 340 pixel
    // area.
    EXPECT_FLOAT_EQ(cell(0).x, 5.0f + 110.0f) << "from the right";
    EXPECT_FLOAT_EQ(cell(1).x, 5.0f);
    EXPECT_FLOAT_EQ(area.rect().height, 8.0f + 4 * 50 + 3 * 5);
}

}  // namespace
}  // namespace hf::testing
