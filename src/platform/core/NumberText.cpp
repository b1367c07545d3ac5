/*
 * Turns text into a float and a double into fixed-notation text. Parsing checks the whole text
 * against a strict grammar before strtof computes the value, so forms strtof alone would take,
 * such as leading spaces, a plus sign or hex, give no value.
 */
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hf::NumberText {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lower-cases `text` only, so `word` must already be in lower case.
bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

// "nan" alone or "nan(" letters, digits and '_' ")".
bool IsNan(std::string_view t) {
    if (t.size() < 3 || !SameWord(t.substr(0, 3), "nan")) return false;
    if (t.size() == 3) return true;
    if (t[3] != '(' || t.back() != ')') return false;
    // At least 5 characters are left here, so the length cannot wrap: "nan(12)" has 7, and the
    // inner 2 are tested.
    for (char c : t.substr(4, t.size() - 5)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Digits, an optional point with more digits (at least one digit in all), then an optional
// exponent that has digits of its own.
bool IsDecimal(std::string_view t) {
    size_t i = 0;
    size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body[0] == '-') body.remove_prefix(1);
    const bool word = SameWord(body, "inf") || SameWord(body, "infinity") || IsNan(body);
    if (!word && !IsDecimal(body)) return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Overflow and underflow to zero give no value, so "1e50" is refused; a plain "0" raises no
    // range error and passes, as does a tiny nonzero result.
    if (!word && errno == ERANGE && (std::isinf(value) || value == 0.0f)) return std::nullopt;
    return value;
}

void AppendFixed(std::string& out, double value, int decimals) {
    char buf[352];  // the longest double in fixed notation, with room for the decimals
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    // snprintf returns the untruncated length, so it is capped at the 351 characters the buffer
    // can hold.
    if (n > 0) out.append(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

}  // namespace hf::NumberText
