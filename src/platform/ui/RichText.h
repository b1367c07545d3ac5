#pragma once
// The rich-text subset of labels: <b>...</b>, <color=VALUE>...</color>, <size=N>...</size>.
//
// VALUE is "#rrggbb", "#rrggbbaa" or a common colour name, optionally in double quotes;
// N is a size in reference pixels (positive number). Tags nest. A closing tag closes the
// innermost open tag of its kind; one with nothing to close is kept as text. Tags still open
// at the end close there. A known tag with a bad value is consumed and changes nothing (its
// text keeps the outer style); anything else in angle brackets is kept as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace hf {

// Style changes a run carries over the label's own settings; empty means "the label's".
struct TextStyle {
    std::optional<Color> color;
    bool bold = false;
    std::optional<float> size;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs in order; neighbours of equal style are merged and empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without any markup that Parse would consume.
    static std::string StripTags(std::string_view markup);
};

}  // namespace hf
