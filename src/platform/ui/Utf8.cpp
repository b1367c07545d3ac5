/*
 * All the functions step through text with CharLength, so they agree on where characters begin.
 * Inside the string it returns at least 1, which is what ends their loops.
 */
#include "platform/ui/Utf8.h"

namespace hf::utf8 {
namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t CharLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if ((c & 0xE0) == 0xC0) n = 2;
    else if ((c & 0xF0) == 0xE0) n = 3;
    else if ((c & 0xF8) == 0xF0) n = 4;
    // A sequence cut off by the end counts byte by byte: E2 82 alone is two characters, not one.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if (!Continuation(static_cast<unsigned char>(s[i + k]))) return 1;
    }
    return n;
}

size_t Count(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
    return count;
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Walk from the start so a malformed tail is removed one byte at a time, matching Count.
    size_t last = 0;
    // For "é" after "a", the starts are 0 and 1, so erasing from 1 removes both bytes of the "é".
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) last = i;
    s.erase(last);
}

std::string_view Prefix(std::string_view s, size_t maxChars) {
    size_t i = 0;
    for (size_t n = 0; n < maxChars && i < s.size(); ++n) i += CharLength(s, i);
    return s.substr(0, i);
}

}  // namespace hf::utf8
