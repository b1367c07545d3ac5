#pragma once
// Runs the built game binary as a child process and collects its output.
#include <string>

namespace hf::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `args` is appended to the binary path as given (quote it yourself).
ProcessResult RunGame(const std::string& args);

// The last non-empty line of `text`.
std::string LastLine(const std::string& text);

}  // namespace hf::testing
