/*
 * Reads a content file in two steps, text first and then a JSON object, and checks single numbers
 * and lists against limits the caller passes in. Nothing is kept between calls: a failure comes
 * back as nullopt or false with a one-line reason. Reasons from ReadText and ParseObject name
 * their source, while those from Number and List name neither file nor field, so the caller has to
 * put that in front.
 */
#include "platform/storage/ContentFile.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/storage/Files.h"

namespace hf {

std::optional<std::string> ContentFile::ReadText(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // A failed size lookup is not reported here; ReadAllText then gives the reason, such as a
    // missing file.
    if (!ec && bytes > kMaxFileBytes) {
        error = path + ": " + std::to_string(bytes) + " bytes is more than a content file may hold (" +
                std::to_string(kMaxFileBytes) + ")";
        return std::nullopt;
    }
    std::string why;
    auto text = Files::ReadAllText(path, &why);
    // The path is put in front only when the reason lacks it, so it does not appear twice.
    if (!text) error = why.find(path) == std::string::npos ? path + ": " + why : why;
    return text;
}

std::optional<Json> ContentFile::ParseObject(const std::string& text, const std::string& source, std::string& error) {
    std::string why;
    auto root = JsonUtility::Parse(text, &why);
    if (!root) {
        error = source + ": " + why;
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = source + ": expected a JSON object";
        return std::nullopt;
    }
    return root;
}

namespace {
// Ten fixed decimals avoid exponents, then trailing zeros go: 0.5 turns from "0.5000000000" into
// "0.5". The point stops the loop, so 1000 keeps its own zeros.
std::string Plain(double v) {
    std::ostringstream out;
    out.precision(10);
    out << std::fixed << v;
    std::string s = out.str();
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::string ContentFile::Range(Bounds bounds) { return "from " + Plain(bounds.min) + " to " + Plain(bounds.max); }

bool ContentFile::List(const Json& value, Count count, const std::string& what, std::string& why) {
    if (value.is_array() && value.size() >= count.min && value.size() <= count.max) return true;
    why = "must be a list of " + std::to_string(count.min) + " to " + std::to_string(count.max) + " " + what +
          ", found " + (value.is_array() ? std::to_string(value.size()) : value.dump().substr(0, 40));
    return false;
}

bool ContentFile::Number(const Json& value, Bounds bounds, float& out, std::string& why) {
    if (value.is_number()) {
        const double v = value.get<double>();
        if (std::isfinite(v) && v >= bounds.min && v <= bounds.max) {
            out = static_cast<float>(v);
            return true;
        }
    }
    why = "must be a number " + Range(bounds) + ", found " + value.dump();
    return false;
}

}  // namespace hf
