/*
 * Converts styled runs into positioned pieces of text. Runs are cut into words, spaces and
 * newlines, LineBreaker packs these into lines measured from x = 0, and Build then truncates the
 * lines and aligns them in the rectangle. Under best fit the cutting and breaking are repeated for
 * each trial size, because every width depends on it. Until the final step nothing knows the
 * rectangle's position, only its width and height.
 */
#include "platform/ui/TextLayout.h"

#include <imgui.h>

#include <cmath>
#include <limits>

#include "platform/ui/UiContext.h"
#include "platform/ui/Utf8.h"

namespace hf {
namespace {

struct Style {
    float size;
    bool bold;
    Color color;
};

// A word part, a space or a newline, in one style.
struct Fragment {
    enum class Kind { Word, Space, Newline } kind;
    std::string text;
    Style style;
};

struct LinePiece {
    std::string text;
    float x;
    Style style;
};

struct Line {
    std::vector<LinePiece> pieces;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

// Scales the font's own ascent to `size`: an ascent of 24 at font size 32 becomes 48 at size 64. A
// font that reports no size counts as all ascent, which avoids a division by zero.
float Ascent(float size, bool bold) {
    const ImFont* f = UiContext::Font(bold);
    return f->FontSize > 0.0f ? f->Ascent * size / f->FontSize : size;
}

float Width(const std::string& s, const Style& st) { return UiContext::MeasureText(s, st.size, st.bold).x; }

Style StyleFor(const TextStyle& s, const TextSettings& settings, float baseSize) {
    // Keeps tagged sizes in proportion under best fit: with `fontSize` 40 and a trial size of 20,
    // a size tag of 60 yields 30.
    const float scale = settings.fontSize > 0.0f ? baseSize / settings.fontSize : 1.0f;
    // A colour tag replaces the label's colour but keeps its alpha as a factor, so fades work.
    const Color color = s.color ? s.color->WithAlpha(s.color->a * settings.color.a) : settings.color;
    return Style{s.size ? *s.size * scale : baseSize, settings.bold || s.bold, color};
}

std::vector<Fragment> Fragments(const std::vector<TextRun>& runs, const TextSettings& settings, float baseSize) {
    std::vector<Fragment> out;
    for (const TextRun& run : runs) {
        const Style st = StyleFor(run.style, settings, baseSize);
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({Fragment::Kind::Newline, "\n", st});
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                // A tab counts as one space, and each blank is its own fragment, so widths of
                // repeated blanks add up.
                out.push_back({Fragment::Kind::Space, " ", st});
                ++i;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != '\n' && t[j] != ' ' && t[j] != '\t') ++j;
                // A word also ends where its run ends, so a word with a style change inside
                // becomes several adjacent fragments that LineBreaker joins again.
                out.push_back({Fragment::Kind::Word, t.substr(i, j - i), st});
                i = j;
            }
        }
    }
    return out;
}

// Greedy line filling. `x_` is the end of the placed text and `pendingSpace_` the blanks after it,
// which count only once another word follows on the line; trailing blanks therefore never widen a
// line. Run moves the lines out, so an instance serves for one run.
class LineBreaker {
public:
    LineBreaker(float wrapWidth, float lineSpacing, float baseSize)
        : wrapWidth_(wrapWidth), lineSpacing_(lineSpacing), baseSize_(baseSize) {}

    std::vector<Line> Run(const std::vector<Fragment>& fragments) {
        size_t i = 0;
        while (i < fragments.size()) {
            const Fragment& f = fragments[i];
            if (f.kind == Fragment::Kind::Newline) {
                // Set before finishing, so that a blank line takes its height from the newline's
                // own style.
                lastSize_ = f.style.size;
                FinishLine();
                endedWithNewline_ = true;
                ++i;
            } else if (f.kind == Fragment::Kind::Space) {
                pendingSpace_ += Width(f.text, f.style);
                lastSize_ = f.style.size;
                ++i;
            } else {
                // A word is every adjacent word part, whatever its style.
                size_t j = i;
                float w = 0.0f;
                while (j < fragments.size() && fragments[j].kind == Fragment::Kind::Word) {
                    w += Width(fragments[j].text, fragments[j].style);
                    ++j;
                }
                PlaceWord(fragments, i, j, w);
                i = j;
            }
        }
        // Text ending in a newline gets a last blank line: "a\n" makes two lines. Text of blanks
        // alone makes none.
        if (!current_.pieces.empty() || endedWithNewline_) FinishLine();
        return std::move(lines_);
    }

private:
    void PlaceWord(const std::vector<Fragment>& fragments, size_t begin, size_t end, float width) {
        endedWithNewline_ = false;
        // Spaces before a word that wraps are dropped; spaces that start a line are kept.
        if (!current_.pieces.empty() && x_ + pendingSpace_ + width > wrapWidth_) FinishLine();
        x_ += pendingSpace_;
        pendingSpace_ = 0.0f;
        for (size_t k = begin; k < end; ++k) {
            const Fragment& f = fragments[k];
            if (x_ + Width(f.text, f.style) > wrapWidth_) PlaceByCharacters(f);
            else Add(f.text, f.style);
        }
    }

    // A word wider than the line: as many characters per line as fit (at least one).
    void PlaceByCharacters(const Fragment& f) {
        std::string part;
        for (size_t i = 0; i < f.text.size();) {
            const size_t n = utf8::CharLength(f.text, i);
            const std::string ch = f.text.substr(i, n);
            // `x_` moves only in Add, so the whole part is measured again with each character.
            // With a limit of 25 and characters 10 wide, "ABCDE" becomes "AB", "CD", "E". On an
            // empty line the first character is taken even if too wide; otherwise the loop would
            // emit empty lines without advancing past it.
            if (x_ + Width(part + ch, f.style) > wrapWidth_ && (!part.empty() || !current_.pieces.empty())) {
                if (!part.empty()) Add(part, f.style);
                part.clear();
                FinishLine();
            }
            part += ch;
            i += n;
        }
        if (!part.empty()) Add(part, f.style);
    }

    void Add(const std::string& text, const Style& st) {
        const float w = Width(text, st);
        current_.pieces.push_back({text, x_, st});
        x_ += w;
        current_.width = x_;
        // Ascent and height are the maxima over the line, so the largest style sets the common
        // baseline and the line's height.
        current_.ascent = std::max(current_.ascent, Ascent(st.size, st.bold));
        current_.height = std::max(current_.height, st.size * lineSpacing_);
        lastSize_ = st.size;
    }

    void FinishLine() {
        if (current_.pieces.empty()) {
            // A blank line has no piece to take a size from, so it uses the last style seen, or
            // the base size. Size 30 with spacing 1.2 gives a height of 36.
            const float size = lastSize_ > 0.0f ? lastSize_ : baseSize_;
            current_.height = size * lineSpacing_;
            current_.ascent = Ascent(size, false);
        }
        lines_.push_back(std::move(current_));
        current_ = Line{};
        x_ = 0.0f;
        pendingSpace_ = 0.0f;
    }

    float wrapWidth_;
    float lineSpacing_;
    float baseSize_;
    float lastSize_ = 0.0f;
    float x_ = 0.0f;
    float pendingSpace_ = 0.0f;
    bool endedWithNewline_ = false;
    Line current_;
    std::vector<Line> lines_;
};

struct Block {
    std::vector<Line> lines;
    Vector2 extent{0.0f};
};

Block BreakLines(const std::vector<TextRun>& runs, const TextSettings& s, float baseSize, float width) {
    // An infinite limit makes every overflow test false, so only newlines break lines.
    const float wrapWidth = s.wrap ? std::max(width, 0.0f) : std::numeric_limits<float>::infinity();
    Block b;
    b.lines = LineBreaker(wrapWidth, s.lineSpacing, baseSize).Run(Fragments(runs, s, baseSize));
    for (const Line& l : b.lines) {
        b.extent.x = std::max(b.extent.x, l.width);
        b.extent.y += l.height;
    }
    return b;
}

// The slack absorbs rounding in the summed heights. When wrapping, only the height counts, as a
// size that is too large shows up as more or taller lines.
bool Fits(const Block& b, const TextSettings& s, const Rect& area) {
    const float slack = 0.01f;
    return b.extent.y <= area.height + slack && (s.wrap || b.extent.x <= area.width + slack);
}

float Fraction(TextAnchor a, bool horizontal) {
    const int i = static_cast<int>(a);
    // Relies on the order of TextAnchor, three per row from the top left: MiddleRight is 5, so 5 %
    // 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int k = horizontal ? i % 3 : i / 3;
    return static_cast<float>(k) * 0.5f;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& area) {
    float baseSize = settings.fontSize;
    Block block;
    if (settings.bestFit) {
        // Rounding the minimum up and the maximum down keeps whole sizes inside the range, so 10.5
        // starts at 11. A maximum below the minimum is raised to it.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, settings.minSize)));
        int hi = std::max(lo, static_cast<int>(std::floor(settings.maxSize)));
        // Largest fitting size; the smallest one when nothing fits.
        int best = lo;
        // Bisection, which takes for granted that sizes below a fitting one fit too. From 10 to 40
        // it tries 25 first, then 33 if that fits or 17 if not.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(BreakLines(runs, settings, static_cast<float>(mid), area.width), settings, area)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        baseSize = static_cast<float>(best);
    }
    // Broken again at the chosen size, since the search keeps only the number and its last trial
    // may have been another size.
    block = BreakLines(runs, settings, baseSize, area.width);

    TextLayoutResult result;
    result.fontSize = baseSize;
    result.fits = Fits(block, settings, area);
    if (settings.truncate) {
        float h = 0.0f;
        size_t keep = 0;
        while (keep < block.lines.size() && h + block.lines[keep].height <= area.height + 0.01f) h += block.lines[keep++].height;
        // Keeps the leading lines up to the first that does not fit. The height shrinks with them,
        // so the alignment below places only what remains.
        block.lines.resize(keep);
        block.extent.y = h;
    }
    result.lineCount = static_cast<int>(block.lines.size());
    result.extent = block.extent;

    const float fx = Fraction(settings.alignment, true);
    const float fy = Fraction(settings.alignment, false);
    // With y up, the free height is split by the fraction: an area of 100 with 40 of text,
    // centred, starts 30 below the top edge. Text taller than the area makes the difference
    // negative and, when centred, spills equally at both ends.
    float top = area.yMax() - (area.height - block.extent.y) * fy;
    for (const Line& line : block.lines) {
        const float left = area.xMin() + (area.width - line.width) * fx;
        const float baseline = top - line.ascent;
        for (const LinePiece& p : line.pieces) {
            // Each piece hangs from the shared baseline by its own ascent: beside a piece with
            // ascent 24, one with ascent 12 starts 12 lower.
            const float pieceTop = baseline + Ascent(p.style.size, p.style.bold);
            result.pieces.push_back({p.text, Vector2(left + p.x, pieceTop), p.style.size, p.style.bold, p.style.color});
        }
        top -= line.height;
    }
    return result;
}

}  // namespace hf
