#pragma once
// Helpers shared by the readers of content files (heroes, bots, charts, maps): every failure
// comes back as one line that starts with the file, so start-up can print it and stop.
#include <optional>
#include <string>

#include "platform/storage/JsonUtility.h"

namespace hf {

class ContentFile {
public:
    // The whole text of `path`; on failure `error` says why (the reason names the file).
    static std::optional<std::string> ReadText(const std::string& path, std::string& error);
    // `text` as a JSON object; on failure `error` is "<source>: <why>".
    static std::optional<Json> ParseObject(const std::string& text, const std::string& source, std::string& error);
};

}  // namespace hf
