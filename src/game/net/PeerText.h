#pragma once
// Text a network peer sent, made safe to print: a peer's name or message goes into log lines
// and onto a terminal, where a raw newline would forge a line of its own, a NUL cut the line
// short and an escape sequence drive the terminal. Printable ASCII stays as it is (a backslash
// and a double quote get a backslash), tab, newline and carriage return read \t \n \r, every
// other byte \xNN. Past `maxChars` characters of the result the rest is cut and counted, so a
// 64 KB name makes a short line.
#include <cstddef>
#include <string>
#include <string_view>

namespace hf {

class PeerText {
public:
    static constexpr size_t kDefaultMaxChars = 80;

    static std::string Escape(std::string_view text, size_t maxChars = kDefaultMaxChars);
};

}  // namespace hf
