#pragma once
// Decimal numbers to and from text without the standard library's floating-point
// to_chars/from_chars, which the web toolchain's library lacks. Both give the same text and
// values as those would: the event log hashes its text, so every build must write it alike.
#include <optional>
#include <string>
#include <string_view>

namespace hf::NumberText {

// The whole of `text` as a float, in from_chars' general format: an optional '-', digits with
// an optional point and exponent, or "inf"/"infinity"/"nan" in any case. No sign '+', no
// spaces, no hexadecimal; a value beyond float's range is no number. Nothing otherwise.
std::optional<float> ParseFloat(std::string_view text);

// Appends `value` with exactly `decimals` digits after the point, correctly rounded.
void AppendFixed(std::string& out, double value, int decimals);

}  // namespace hf::NumberText
