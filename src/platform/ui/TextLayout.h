#pragma once
// Lays styled runs out in a rectangle: line breaking at spaces (long words break between
// characters), explicit newlines, alignment, truncation and best fit. Pure apart from font
// metrics, so labels and tests call it directly. Units are reference pixels, y up.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"

namespace hf {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    float fontSize = 32.0f;
    bool bold = false;
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at the rectangle's width
    bool truncate = true;      // drop lines that do not fit the rectangle's height
    float lineSpacing = 1.0f;  // multiple of the line's font size
    // Best fit: the largest whole size in [minSize, maxSize] whose text fits; <size> tags
    // scale by the same ratio to `fontSize`.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    bool operator==(const TextSettings&) const = default;
};

struct TextPiece {
    std::string text;
    Vector2 topLeft{0.0f};  // in the rectangle's coordinates
    float size = 0.0f;
    bool bold = false;
    Color color;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float fontSize = 0.0f;  // the base size used (differs from the setting under best fit)
    Vector2 extent{0.0f};   // width of the widest line, height of all lines
    int lineCount = 0;
    bool fits = true;        // everything fitted the rectangle (before truncation)
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& area);
};

}  // namespace hf
