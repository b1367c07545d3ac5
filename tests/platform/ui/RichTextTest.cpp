/*
 * Feeds short markup strings to the rich text parser and compares the runs that come back, each a
 * piece of text with its own style. Nearly all cases are rows of one table, so a new case is one
 * more row; stripping tags has a test of its own. The small style helpers build the expected
 * values.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace hf {
// Found by gtest next to TextRun, so failures show the runs readably.
static void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\"" << (r.style.bold ? " bold" : "");
    // Colour and size are optional, so they are printed only when the markup set them; an unset
    // colour then cannot be mistaken for an explicit one.
    if (r.style.color) *os << " rgba(" << r.style.color->r << "," << r.style.color->g << "," << r.style.color->b << "," << r.style.color->a << ")";
    if (r.style.size) *os << " size " << *r.style.size;
    *os << "}";
}

}  // namespace hf

namespace hf::testing {
namespace {

TextStyle Plain() { return {}; }
TextStyle Bold() { return {std::nullopt, true, std::nullopt}; }
TextStyle Coloured(Color c, bool bold = false) { return {c, bold, std::nullopt}; }
TextStyle Sized(float s) { return {std::nullopt, false, s}; }

struct ParseCase {
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
};

// gtest finds this through the argument's namespace; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.markup; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// Comparing whole vectors also checks where runs are split: neighbours of equal style must come
// out as one run, as in the rows that expect a single "xy".
TEST_P(RichTextParse, SplitsMarkupIntoStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs);
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

// A known tag with a bad value is still consumed and still pairs with its closing tag: in the
// "nope" row the first closing tag ends the bad colour, so the third g stays green and all three
// join into "ggg". Unknown tags and unmatched closing tags remain as text. The row names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"PlainText", "Kills: 12", {{"Kills: 12", Plain()}}},
        ParseCase{"BoldInTheMiddle", "a<b>b</b>c", {{"a", Plain()}, {"b", Bold()}, {"c", Plain()}}},
        ParseCase{"NestedColourAndBold", "<color=#ff0000>r<b>rb</b></color>",
                  {{"r", Coloured(kRed)}, {"rb", Coloured(kRed, true)}}},
        ParseCase{"NestedSizesRestoreTheOuterOne", "<size=20>x<size=40>y</size>z</size>",
                  {{"x", Sized(20)}, {"y", Sized(40)}, {"z", Sized(20)}}},
        ParseCase{"ClosingOutOfOrderClosesItsOwnKind", "<b><color=#0000FF>x</b>y</color>z",
                  {{"x", Coloured(kBlue, true)}, {"y", Coloured(kBlue)}, {"z", Plain()}}},
        ParseCase{"UnclosedTagsCloseAtTheEnd", "<b>bold to the end", {{"bold to the end", Bold()}}},
        ParseCase{"UnknownTagsStayText", "<i>x</i> <u>", {{"<i>x</i> <u>", Plain()}}},
        ParseCase{"AClosingTagWithNothingOpenStaysText", "a</b>c", {{"a</b>c", Plain()}}},
        ParseCase{"LoneAngleBracketsStayText", "a < b and c>d <", {{"a < b and c>d <", Plain()}}},
        ParseCase{"BadColourIsConsumedAndIgnored", "<color=#zz0000>x</color>y", {{"xy", Plain()}}},
        ParseCase{"BadColourKeepsTheOuterColour", "<color=#00ff00>g<color=nope>g</color>g</color>",
                  {{"ggg", Coloured(kGreen)}}},
        ParseCase{"ShortHexIsBad", "<color=#f00>x", {{"x", Plain()}}},
        ParseCase{"BadSizeIsIgnored", "<size=0>x</size><size=big>y</size>", {{"xy", Plain()}}},
        ParseCase{"HexWithAlpha", "<color=#ff000080>x", {{"x", Coloured(Color::FromBytes(255, 0, 0, 128))}}},
        ParseCase{"QuotedAndNamedColours", "<color=\"red\">a</color><color=blue>b</color>",
                  {{"a", Coloured(kRed)}, {"b", Coloured(kBlue)}}},
        ParseCase{"ABoldTagWithAValueIsNotATag", "<b=1>x", {{"<b=1>x", Plain()}}},
        ParseCase{"EmptyTagsLeaveNothing", "<b></b><size=30></size>", {}},
        ParseCase{"TagNamesIgnoreCase", "<B>x</b>", {{"x", Bold()}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the same rule as parsing: the colour and bold tags go, while the unknown i tag stays in
// the text.
TEST(RichText, StripTagsKeepsWhatIsNotMarkup) {
    EXPECT_EQ(RichText::StripTags("<color=#fff000>Double</color> <b>kill</b> <i>!</i>"), "Double kill <i>!</i>");
}

}  // namespace
}  // namespace hf::testing
