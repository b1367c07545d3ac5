#pragma once
// JSON text for plain records (structs of numbers, strings, bools and lists of them).
//
// A record lists its members once, beside its declaration, in the order they are written:
//     struct QuestData { int32_t quest_index = 0; std::string stat_name; };
//     HF_JSON_RECORD(QuestData, quest_index, stat_name)
// ToJson writes compact JSON with the members in that order. FromJson fills a record from an
// object: members missing from the text keep the record's default values, unknown members are
// ignored, and malformed text or a member of the wrong type makes it fail with a reason; it
// never throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Files.h"

// Defines the record's JSON mapping; use at namespace scope in the record's namespace.
#define HF_JSON_RECORD(Type, ...)                                                                   \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                   \
    }                                                                                               \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) {  \
        const Type nlohmann_json_default_obj{};                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))    \
    }

namespace hf {

using Json = nlohmann::ordered_json;

class JsonUtility {
public:
    // Parses any JSON text; nothing (with the reason) when it is malformed.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // Text that is not valid UTF-8 (a typed name, say) is written with U+FFFD in its place
    // instead of failing.
    template <class T>
    static std::string ToJson(const T& record, bool pretty = false) {
        return Json(record).dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
    }

    // Fills `out` from the JSON object in `text`. On failure `out` is left as it was.
    template <class T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        auto parsed = Parse(text, error);
        if (!parsed) return false;
        if (!parsed->is_object()) return Fail(error, "expected a JSON object, found " + std::string(parsed->type_name()));
        try {
            T record = parsed->template get<T>();
            out = std::move(record);
            return true;
        } catch (const std::exception& e) {
            return Fail(error, e.what());
        }
    }

    // A record from a file; the reason names the file.
    template <class T>
    static bool ReadFile(const std::string& path, T& out, std::string* error = nullptr) {
        std::string why;
        const auto text = Files::ReadAllText(path, &why);
        if (!text) return Fail(error, why);
        if (!FromJson(*text, out, &why)) return Fail(error, path + ": " + why);
        return true;
    }

    // Writes the record's compact JSON atomically (Files::WriteAllText).
    template <class T>
    static bool WriteFile(const std::string& path, const T& record, std::string* error = nullptr) {
        return Files::WriteAllText(path, ToJson(record), error);
    }

private:
    static bool Fail(std::string* error, const std::string& text) {
        if (error) *error = text;
        return false;
    }
};

}  // namespace hf
