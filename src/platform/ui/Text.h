#pragma once
// A text label. `text` is plain or, with `richText`, uses the tags of RichText; sizes are in
// reference pixels and scale with the canvas. Lines wrap at the rectangle's width unless
// `horizontalOverflow` is Overflow; lines that do not fit its height are dropped unless
// `verticalOverflow` is Overflow. With best fit the size shrinks (within the min and max
// sizes) until the text fits. A colour tag replaces `color` but keeps its alpha as a factor.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace hf {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;

    // Layout of the current text in `area` (local units); valid until the next call.
    const TextLayoutResult& Layout(const Rect& area) const;
    // Width of the longest line without wrapping, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Paint(UiPainter& painter, const Rect& localRect) const override;

private:
    TextSettings Settings() const;
    std::vector<TextRun> Runs() const;

    // Labels rarely change between frames: the last layout is kept with what it was made of.
    struct Cache {
        bool valid = false;
        std::string text;
        bool richText = true;
        TextSettings settings;
        Rect area;
        TextLayoutResult result;
    };
    mutable Cache cache_;
};

}  // namespace hf
