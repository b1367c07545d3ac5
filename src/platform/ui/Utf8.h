#pragma once
// Small UTF-8 helpers for text fields and line breaking. Malformed bytes count as one
// character each, so nothing ever loops or reads past the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace hf::utf8 {

// Byte length of the character starting at `s[i]` (1 for a malformed byte), clamped to the end.
size_t CharLength(std::string_view s, size_t i);
// Number of characters.
size_t Count(std::string_view s);
// Removes the last character; no-op on an empty string.
void PopBack(std::string& s);
// The first `maxChars` characters.
std::string_view Prefix(std::string_view s, size_t maxChars);

}  // namespace hf::utf8
