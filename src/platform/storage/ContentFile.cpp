#include "platform/storage/ContentFile.h"

#include "platform/storage/Files.h"

namespace hf {

std::optional<std::string> ContentFile::ReadText(const std::string& path, std::string& error) {
    std::string why;
    auto text = Files::ReadAllText(path, &why);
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

}  // namespace hf
