/*
 * Holds NumberText to the standard library's number conversions, which serve as the reference.
 * Parsing is compared on a list of well-formed, malformed and out-of-range texts, formatting on
 * fixed and random doubles. Both sides must agree on the exact bits or characters, not just
 * roughly.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/core/NumberText.h"

namespace hf {
namespace {

// The desktop library's from_chars, over the whole text: what every build must agree with.
std::optional<float> StandardParse(std::string_view text) {
    float f = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    // from_chars stops at the first character it cannot use and still reports success, so "12px"
    // yields 12 with `end` at the 'p'. Comparing `end` turns such partial reads into failures.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return f;
}

TEST(NumberTextTest, ParseFloatAgreesWithFromChars) {
    const char* cases[] = {"0",    "1",    "-1",    "1.5",   ".5",     "5.",   "1e3",  "1E-3",  "2.5e+2", "0012",
                           "+1",   " 1",   "1 ",    "",      "-",      ".",    "e3",   "1e",    "1e+",    "0x10",
                           "inf",  "-INF", "Infinity", "nan", "nan(1)", "in",   "1e50", "-1e50", "1.2.3",  "12px",
                           "3.40282347e38", "1.17549435e-38", "123456789", "0.1", "24", "1,5"};
    for (const char* c : cases) {
        const auto mine = NumberText::ParseFloat(c);
        const auto standard = StandardParse(c);
        ASSERT_EQ(mine.has_value(), standard.has_value()) << "'" << c << "'";
        // Two NaNs may differ in their bits, so for them it is enough that both sides parsed.
        if (!mine || std::isnan(*mine)) continue;
        // Comparing bytes also tells -0 from 0, which == would not.
        EXPECT_EQ(std::memcmp(&*mine, &*standard, sizeof(float)), 0) << "'" << c << "' " << *mine << " vs " << *standard;
    }
}

// The event log's reals: the same text as to_chars' fixed notation, on values of every size.
TEST(NumberTextTest, AppendFixedAgreesWithToChars) {
    // The fixed seed gives the same values on every run.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> values = {0.0, -0.0, 0.0005, 0.0015, 2.5, -2.5, 1e-9, 123456.789, 1e300, -1e22, 0.1 + 0.2};
    for (int i = 0; i < 2000; ++i) values.push_back(unit(rng) * std::pow(10.0, i % 12));
    for (double v : values) {
        for (int decimals : {0, 3}) {
            std::string mine;
            NumberText::AppendFixed(mine, v, decimals);
            // 1e300 needs 301 digits before the point, so 400 characters leave room for the sign,
            // the point and three decimals.
            char buf[400];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
            EXPECT_EQ(mine, std::string(buf, r.ptr)) << v;
        }
    }
}

}  // namespace
}  // namespace hf
