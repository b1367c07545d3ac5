#pragma once
// Helpers shared by the readers of content files (heroes, bots, charts, maps): every failure
// comes back as one line that starts with the file, so start-up can print it and stop.
//
// Every numeric field has a lower and an upper bound, declared beside the field's reader:
//
//   constexpr ContentFile::Bounds kSpread{0.0, 180.0};  // degrees
//   if (!ContentFile::Number(json["spread"], kSpread, record.spread, why)) ...
//
// The value is checked as the double JSON holds, before it is narrowed to float, so nothing
// beyond float range (or past the bound) becomes an infinity or a huge size further on.
//
// Every list has a least and a largest count the same way, since each entry costs memory and
// objects in every scene that uses it:
//
//   constexpr ContentFile::Count kHeroes{1, 16};
//   if (!ContentFile::List(json["heroes"], kHeroes, "heroes", why)) ...
//
// and no content file is read past kMaxFileBytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/JsonUtility.h"

namespace hf {

class ContentFile {
public:
    // The shipped files are a few kilobytes; a larger one is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // The whole text of `path`; on failure (also a file over kMaxFileBytes) `error` says why
    // (the reason names the file).
    static std::optional<std::string> ReadText(const std::string& path, std::string& error);
    // `text` as a JSON object; on failure `error` is "<source>: <why>".
    static std::optional<Json> ParseObject(const std::string& text, const std::string& source, std::string& error);

    struct Bounds {
        double min;
        double max;
    };
    // `value` as a float within `bounds` (both included). Otherwise false, `out` unchanged and
    // `why` = "must be a number from <min> to <max>, found <value>".
    static bool Number(const Json& value, Bounds bounds, float& out, std::string& why);
    struct Count {
        size_t min;
        size_t max;
    };
    // True when `value` is a list of `count.min` to `count.max` entries (both included).
    // Otherwise false and `why` = "must be a list of <min> to <max> <what>, found <n>" (or
    // ", found <value>" when it is no list).
    static bool List(const Json& value, Count count, const std::string& what, std::string& why);
    // "from <min> to <max>" with the bounds written plainly (0.5, 1000, -2000).
    static std::string Range(Bounds bounds);
};

}  // namespace hf
