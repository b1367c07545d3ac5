/*
 * Turns label markup into runs of text that each carry one style. Parse scans for angle brackets,
 * lets ReadTag decide whether a body is a known tag, and keeps the open tags on a stack from which
 * StyleOf works out the current style. Append collects the text between consumed tags, and
 * StripTags joins the same runs without their styles, so both agree on what counts as markup.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>

#include "platform/core/NumberText.h"

namespace hf {
namespace {

enum class TagKind { Bold, Color, Size };

// A tag with a bad value is still pushed, with `valid` false, so that its closing tag pairs with
// it and not with an outer tag of the same kind.
struct OpenTag {
    TagKind kind;
    TextStyle change;  // what this tag sets (nothing for a bad value)
    bool valid = false;
};

struct Tag {
    TagKind kind;
    bool closing = false;
    std::optional<std::string_view> value;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag body (between '<' and '>'), or nothing when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    // Without '=' the whole body is the name. Case is ignored but spaces are not, so "<B>" is a
    // tag and "<b >" is text.
    const std::string name = Lower(body.substr(0, eq));
    if (name == "b") tag.kind = TagKind::Bold;
    else if (name == "color") tag.kind = TagKind::Color;
    else if (name == "size") tag.kind = TagKind::Size;
    else return std::nullopt;
    const bool hasValue = eq != std::string_view::npos;
    if (tag.closing || tag.kind == TagKind::Bold) {
        if (hasValue) return std::nullopt;  // "</b=1>", "<b=1>" are not tags
        return tag;
    }
    if (!hasValue) return std::nullopt;  // "<color>" has nothing to say
    tag.value = Unquote(body.substr(eq + 1));
    return tag;
}

std::optional<float> ParseSize(std::string_view v) {
    const std::optional<float> f = NumberText::ParseFloat(v);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!f || !(*f > 0.0f)) return std::nullopt;
    return f;
}

// Takes opening tags only. ReadTag gives each colour or size opening tag a value, which is why
// `value` is dereferenced unchecked.
OpenTag Open(const Tag& tag) {
    OpenTag open{tag.kind, {}, true};
    switch (tag.kind) {
        case TagKind::Bold: open.change.bold = true; break;
        case TagKind::Color:
            open.change.color = Color::Parse(*tag.value);
            open.valid = open.change.color.has_value();
            break;
        case TagKind::Size:
            open.change.size = ParseSize(*tag.value);
            open.valid = open.change.size.has_value();
            break;
    }
    return open;
}

// Goes from the outermost tag to the innermost, so the inner colour or size wins, while a setting
// the inner tags leave alone carries through.
TextStyle StyleOf(const std::vector<OpenTag>& stack) {
    TextStyle s;
    for (const OpenTag& t : stack) {
        if (!t.valid) continue;
        if (t.change.bold) s.bold = true;
        if (t.change.color) s.color = t.change.color;
        if (t.change.size) s.size = t.change.size;
    }
    return s;
}

// Closes the innermost open tag of `kind`; false when none is open.
bool Close(std::vector<OpenTag>& stack, TagKind kind) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->kind == kind) {
            // The base of a reverse iterator lies one element further on, hence the std::next.
            // Tags opened after the erased one stay open: in "<b><size=20>x</b>y" the y loses bold
            // but keeps size 20.
            stack.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Merging makes "a<b></b>c" a single run "ac", as the empty bold part adds nothing between
    // them.
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back(TextRun{std::string(text), style});
}

}  // namespace

// `textStart` marks the first character not yet put in a run. It moves only when a tag is
// consumed, so rejected tags stay inside the pending text.
std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> stack;
    size_t i = 0;
    size_t textStart = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at the next '<' as well lets "1 < 2 <b>x" keep its first '<' as text and still
        // find the bold tag.
        const size_t close = markup.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || markup[close] != '>') {
            ++i;  // a lone '<' is text
            continue;
        }
        const std::optional<Tag> tag = ReadTag(markup.substr(i + 1, close - i - 1));
        if (!tag) {
            i = close + 1;  // unknown tag: stays in the text
            continue;
        }
        if (tag->closing && std::none_of(stack.begin(), stack.end(), [&](const OpenTag& t) { return t.kind == tag->kind; })) {
            i = close + 1;  // nothing to close: stays in the text
            continue;
        }
        // Must come before the stack changes, because the text ahead of the tag belongs to the old
        // style.
        Append(runs, markup.substr(textStart, i - textStart), StyleOf(stack));
        if (tag->closing) Close(stack, tag->kind);
        else stack.push_back(Open(*tag));
        i = close + 1;
        textStart = i;
    }
    Append(runs, markup.substr(textStart), StyleOf(stack));
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace hf
