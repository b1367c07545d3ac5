/*
 * Turns a label's fields into settings and styled runs, hands them to TextLayout and paints the
 * resulting pieces. Painting goes through a one-entry cache that is rebuilt when an input differs,
 * while the preferred sizes are measured afresh with some limits lifted and leave that cache
 * alone.
 */
#include "platform/ui/Text.h"

#include <limits>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace hf {

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.bold = fontStyle == FontStyle::Bold;
    s.color = color;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return RichText::Parse(text);
    if (text.empty()) return {};
    return {TextRun{text, {}}};
}

const TextLayoutResult& Text::Layout(const Rect& area) const {
    const TextSettings settings = Settings();
    Cache& c = cache_;
    // The settings include the colour, so a label whose `color` changes is laid out again;
    // `tint()` is applied later, in Paint, and costs no rebuild.
    if (!c.valid || c.text != text || c.richText != richText || !(c.settings == settings) || !(c.area == area)) {
        c.result = TextLayout::Build(Runs(), settings, area);
        c.text = text;
        c.richText = richText;
        c.settings = settings;
        c.area = area;
        c.valid = true;
    }
    return c.result;
}

float Text::preferredWidth() const {
    TextSettings s = Settings();
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    // Must stay finite: with infinity, aligning by a fraction of 0 would compute infinity times 0,
    // which is NaN.
    const float huge = std::numeric_limits<float>::max() / 4.0f;
    return TextLayout::Build(Runs(), s, Rect(0, 0, huge, huge)).extent.x;
}

float Text::preferredHeight() const {
    TextSettings s = Settings();
    s.truncate = false;
    s.bestFit = false;
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    return TextLayout::Build(Runs(), s, Rect(0, 0, width, std::numeric_limits<float>::max() / 4.0f)).extent.y;
}

void Text::Paint(UiPainter& painter, const Rect& r) const {
    if (text.empty()) return;
    const TextLayoutResult& layout = Layout(r);
    // Piece colours already contain the label's colour and alpha, so only the tint is multiplied
    // in.
    for (const TextPiece& p : layout.pieces) painter.Text(p.text, p.topLeft, p.size, p.bold, p.color * tint());
}

}  // namespace hf
