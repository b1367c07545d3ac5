/*
 * Makes the validators that CLI11 runs on option text: an empty string accepts the value, a
 * message refuses it. The two range checks share Bounds for that message and Readable for the
 * numbers in it and in the help text. CannotCreateFolder is a plain function and does try to make
 * the folder.
 */
#include "app/OptionChecks.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/storage/Files.h"

namespace hf {
namespace {

// Bounds as a person writes them: 0.0001, 1, 1000000 (never 1e+06 or 1.000000).
std::string Readable(long double v) {
    std::ostringstream out;
    out.precision(15);
    out << std::fixed << v;
    std::string s = out.str();
    // 0.5 prints as 0.500000000000000 and is cut to 0.5; 1000000 loses its decimals and then the
    // point. Without a point the loop would eat the zeros of 1000000 itself.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string Bounds(const char* kind, long double min, long double max, const std::string& found) {
    return "must be " + std::string(kind) + " from " + Readable(min) + " to " + Readable(max) + ", found " +
           (found.empty() ? "nothing" : found);
}

}  // namespace

CLI::Validator OptionChecks::FiniteRange(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // Keeps strtod from accepting "nan", "inf" or hexadecimal. "1e999" still passes here,
            // overflows to infinity and is refused by isfinite.
            const bool decimal = text.find_first_not_of("0123456789+-.eE") == std::string::npos;
            // The whole text must be used up: strtod stops at the second sign of "1-2", so that is
            // refused.
            const bool parsed = !text.empty() && decimal && end && *end == '\0';
            if (parsed && std::isfinite(v) && v >= min && v <= max) return {};
            return Bounds("a number", min, max, text);
        },
        "NUMBER in [" + Readable(min) + ", " + Readable(max) + "]");
}

CLI::Validator OptionChecks::WholeRange(long double min, long double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const bool negative = !text.empty() && text[0] == '-';
            // One sign at most comes off: "--5" leaves "-5", which fails the digit check.
            const std::string digits = negative || (!text.empty() && text[0] == '+') ? text.substr(1) : text;
            const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
            // With a min of 0 or more the minus sign itself is refused, even in "-0".
            if (whole && !(negative && min >= 0)) {
                const long double v = (negative ? -1.0L : 1.0L) * std::strtold(digits.c_str(), nullptr);
                if (v >= min && v <= max) return {};
            }
            return Bounds("a whole number", min, max, text);
        },
        "INT in [" + Readable(min) + ", " + Readable(max) + "]");
}

CLI::Validator OptionChecks::FolderPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return "the folder name is empty";
            // PATH_MAX counts the closing zero byte, so the text may have one less; NAME_MAX below
            // doesn't count it.
            if (text.size() >= PATH_MAX) {
                return "the folder name is " + std::to_string(text.size()) + " characters long, the limit is " +
                       std::to_string(PATH_MAX - 1);
            }
            for (const auto& part : std::filesystem::path(text)) {
                if (part.native().size() > NAME_MAX) {
                    return "a folder name in it is " + std::to_string(part.native().size()) +
                           " characters long, the limit is " + std::to_string(NAME_MAX);
                }
            }
            return {};
        },
        "FOLDER");
}

CLI::Validator OptionChecks::NotEmpty(const std::string& what, const std::string& kind) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? "the " + what + " is empty" : std::string(); },
        kind);
}

std::optional<std::string> OptionChecks::CannotCreateFolder(const std::string& path) {
    std::string error;
    if (Files::CreateDirectories(path, &error)) return std::nullopt;
    return error;
}

}  // namespace hf
