// What a peer's text looks like once printed.
#include "game/net/PeerText.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(PeerTextTest, ControlBytesQuotesAndBackslashesAreEscapedAndLongTextIsCut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The row with a NUL passes its length, because a plain literal would end at that byte. Bytes
    // without a short escape are shown as \x and two lowercase hex digits.
    const Case cases[] = {
        {"Ada Lovelace", "Ada Lovelace"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
        {"\x7f\xff", "\\x7f\\xff"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PeerText::Escape(c.text), c.shown) << c.shown;
    EXPECT_EQ(PeerText::Escape(std::string(100, 'x'), 10), std::string(10, 'x') + "... (90 more bytes)");
    // The limit counts printed characters: "ab" uses 2 of 3 and the two-character \n no longer
    // fits, so three source bytes are left over.
    EXPECT_EQ(PeerText::Escape("ab\ncd", 3), "ab... (3 more bytes)") << "an escape is never split";
}

}  // namespace
}  // namespace hf
