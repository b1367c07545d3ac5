#pragma once
// Checks of command-line values, each a small CLI11 validator or function, so a new option
// picks the one that fits: a value outside its range is refused before the run starts (exit 2)
// with a message that shows the bounds as written ("--seconds: must be a number from 0.001 to
// 1000000, found nan").
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace hf {

class OptionChecks {
public:
    // A finite decimal number from `min` to `max`: refuses NaN, infinities and values past the
    // bounds (which a plain range check lets NaN through), and anything but plain decimal text
    // (hexadecimal "0x10", leading blanks), which the C library would read without a word.
    static CLI::Validator FiniteRange(double min, double max);
    // A whole number from `min` to `max`, written in decimal without a fraction or exponent;
    // refuses a sign where `min` is 0 (so "-1" never wraps into an unsigned value).
    static CLI::Validator WholeRange(long double min, long double max);
    // A data folder path that can be used: not empty and within the system's path limits.
    static CLI::Validator FolderPath();
    // A value that names something (a scene, a file to write): refuses the empty string, which
    // would otherwise quietly mean "the default" or "none". `what` names it in the message
    // ("the scene name is empty"), `kind` in --help (NAME, FILE).
    static CLI::Validator NotEmpty(const std::string& what, const std::string& kind);

    // Why the folder cannot be made (or used) as the data folder; nothing when it can.
    static std::optional<std::string> CannotCreateFolder(const std::string& path);
};

}  // namespace hf
