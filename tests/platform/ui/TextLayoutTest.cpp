/*
 * Lays out parsed markup in rectangles and checks line counts, piece positions and chosen font
 * sizes. Expected widths come from the same measuring function the UI offers, so the rectangles
 * are sized to fit given words and no glyph widths are written down. The y axis points up: the
 * first line starts at the top edge of the rectangle and later lines have smaller y.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UiContext.h"

namespace hf::testing {
namespace {

std::vector<TextRun> Runs(const std::string& markup) { return RichText::Parse(markup); }

float W(const std::string& s, float size = 32.0f) { return UiContext::MeasureText(s, size).x; }

TEST(TextLayout, WrapsAtSpacesAndStartsEachLineAtTheLeftEdge) {
    TextSettings s;
    // One unit of slack keeps rounding from pushing "bbb" off the first line, while "ccc" still
    // has no room there.
    const Rect area(100, 0, W("aaa bbb") + 1.0f, 500);
    const TextLayoutResult r = TextLayout::Build(Runs("aaa bbb ccc"), s, area);
    ASSERT_EQ(r.lineCount, 2);
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[2].text, "ccc");
    EXPECT_FLOAT_EQ(r.pieces[2].topLeft.x, 100.0f);
    EXPECT_FLOAT_EQ(r.pieces[0].topLeft.y, 500.0f) << "upper alignment starts at the top";
    EXPECT_FLOAT_EQ(r.pieces[2].topLeft.y, 500.0f - 32.0f) << "one line down";
    EXPECT_NEAR(r.pieces[1].topLeft.x, 100.0f + W("aaa "), 0.01f);
    // The space at the break does not count towards the width of the block.
    EXPECT_NEAR(r.extent.x, W("aaa bbb"), 0.01f);
}

TEST(TextLayout, AWordWiderThanTheLineBreaksBetweenCharacters) {
    TextSettings s;
    const TextLayoutResult r = TextLayout::Build(Runs("abcdefgh"), s, Rect(0, 0, W("abc") + 0.5f, 500));
    std::string joined;
    for (const TextPiece& p : r.pieces) {
        EXPECT_LE(W(p.text), W("abc") + 0.5f);
        joined += p.text;
    }
    // Joining the pieces shows that no character is lost or repeated at a break.
    EXPECT_EQ(joined, "abcdefgh");
    EXPECT_EQ(r.lineCount, 3);
}

TEST(TextLayout, AlignsLinesAndBlocksInTheRectangle) {
    // The factors say what share of the free space lies left of and above the text. For the
    // centre, y is 200 - (200 - 32) * 0.5 = 116.
    struct Case {
        TextAnchor anchor;
        float fx;
        float fy;
    };
    const Rect area(0, 0, 400, 200);
    for (const Case c : {Case{TextAnchor::UpperLeft, 0.0f, 0.0f}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                         Case{TextAnchor::LowerRight, 1.0f, 1.0f}, Case{TextAnchor::UpperRight, 1.0f, 0.0f}}) {
        TextSettings s;
        s.alignment = c.anchor;
        const TextLayoutResult r = TextLayout::Build(Runs("Victory"), s, area);
        ASSERT_EQ(r.pieces.size(), 1u);
        EXPECT_NEAR(r.pieces[0].topLeft.x, (400.0f - W("Victory")) * c.fx, 0.01f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(r.pieces[0].topLeft.y, 200.0f - (200.0f - 32.0f) * c.fy, 0.01f) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, TruncationDropsLinesThatDoNotFitAndOverflowKeepsThem) {
    TextSettings s;
    const Rect area(0, 0, 1000, 70);  // two lines of 32
    // Two lines take 64 of the 70 units; a third would need 96.
    EXPECT_EQ(TextLayout::Build(Runs("1\n2\n3\n4"), s, area).lineCount, 2);
    s.truncate = false;
    const TextLayoutResult all = TextLayout::Build(Runs("1\n2\n3\n4"), s, area);
    EXPECT_EQ(all.lineCount, 4);
    EXPECT_FALSE(all.fits);
    // Truncation is still off here. The text splits into "a", an empty line, "b" and another empty
    // line after the last break.
    EXPECT_EQ(TextLayout::Build(Runs("a\n\nb\n"), s, area).lineCount, 4) << "empty lines count";
}

TEST(TextLayout, NoWrapKeepsOneLineAndBestFitShrinksTheTextUntilItFits) {
    TextSettings s;
    s.wrap = false;
    const std::string line = "Unlocks at level 12";
    EXPECT_EQ(TextLayout::Build(Runs(line), s, Rect(0, 0, 50, 500)).lineCount, 1);

    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 60;
    // Wide enough for the text at size 24, with too little to spare for size 25.
    const float width = W(line, 24.0f) + 0.5f;
    const TextLayoutResult fit = TextLayout::Build(Runs(line), s, Rect(0, 0, width, 500));
    EXPECT_EQ(fit.fontSize, 24.0f) << "the largest whole size that fits";
    EXPECT_FLOAT_EQ(TextLayout::Build(Runs(line), s, Rect(0, 0, 1e4f, 500)).fontSize, 60.0f) << "capped at the maximum";
    // Not even the minimum size fits in 5 units, so the layout settles for that minimum and
    // reports that it does not fit.
    const TextLayoutResult none = TextLayout::Build(Runs(line), s, Rect(0, 0, 5, 500));
    EXPECT_FLOAT_EQ(none.fontSize, 10.0f);
    EXPECT_FALSE(none.fits);
}

TEST(TextLayout, RunsKeepTheirStylesAndShareABaseline) {
    TextSettings s;
    s.color = Color(1, 1, 1, 0.5f);
    const TextLayoutResult r = TextLayout::Build(Runs("a<size=64><color=#ff0000>B</color></size>c"), s, Rect(0, 0, 1000, 500));
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_FLOAT_EQ(r.pieces[1].size, 64.0f);
    EXPECT_EQ(r.pieces[1].color, Color(1, 0, 0, 0.5f)) << "a colour tag keeps the label's alpha";
    EXPECT_EQ(r.pieces[2].color, s.color);
    // The small pieces start lower so that the baselines line up.
    EXPECT_GT(r.pieces[1].topLeft.y, r.pieces[0].topLeft.y);
    EXPECT_FLOAT_EQ(r.pieces[0].topLeft.y, r.pieces[2].topLeft.y);
    // No space separates the runs, so "c" follows directly after "a" at size 32 and "B" at size
    // 64.
    EXPECT_NEAR(r.pieces[2].topLeft.x, W("a") + W("B", 64.0f), 0.01f) << "one word across runs";
}

}  // namespace
}  // namespace hf::testing
