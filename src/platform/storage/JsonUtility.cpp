#include "platform/storage/JsonUtility.h"

namespace hf {

std::optional<Json> JsonUtility::Parse(std::string_view text, std::string* error) {
    // Without exceptions: a malformed file is an everyday input, not an exceptional one.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        // Parse again with exceptions only to get the position and reason for the caller.
        try {
            [[maybe_unused]] const Json again = Json::parse(text.begin(), text.end());
        } catch (const std::exception& e) {
            Fail(error, e.what());
            return std::nullopt;
        }
        Fail(error, "malformed JSON");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace hf
