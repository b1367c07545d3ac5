/*
 * Escapes text byte by byte, adding each escaped piece until the next one would pass the limit.
 */
#include "game/net/PeerText.h"

namespace hf {

namespace {
std::string EscapeByte(unsigned char c) {
    switch (c) {
        case '\\': return "\\\\";
        case '"': return "\\\"";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\r': return "\\r";
        default: break;
    }
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    static const char kHex[] = "0123456789abcdef";
    return std::string{'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}
}  // namespace

std::string PeerText::Escape(std::string_view text, size_t maxChars) {
    std::string out;
    size_t used = 0;
    for (; used < text.size(); ++used) {
        const std::string piece = EscapeByte(static_cast<unsigned char>(text[used]));
        // Tests the whole piece, so no escape is split: at 78 of 80 characters, a 4-character \x00
        // ends the loop.
        if (out.size() + piece.size() > maxChars) break;
        out += piece;
    }
    // This note comes on top of `maxChars` and counts input bytes, not escaped characters.
    if (used < text.size()) out += "... (" + std::to_string(text.size() - used) + " more bytes)";
    return out;
}

}  // namespace hf
