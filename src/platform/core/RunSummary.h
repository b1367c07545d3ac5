#pragma once
// Fields the game adds to the one-line JSON summary printed at the end of a headless run.
// Keys may be dotted paths ("rewards.coins") to build nested objects. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hf {

class RunSummary {
public:
    using Value = std::variant<bool, int64_t, double, std::string, std::vector<std::string>>;

    static void Set(std::string_view key, bool value);
    static void Set(std::string_view key, int value) { Set(key, static_cast<int64_t>(value)); }
    static void Set(std::string_view key, int64_t value);
    static void Set(std::string_view key, double value);
    static void Set(std::string_view key, float value) { Set(key, static_cast<double>(value)); }
    static void Set(std::string_view key, std::string value);
    static void Set(std::string_view key, const char* value) { Set(key, std::string(value)); }
    // A list of texts (a JSON array).
    static void Set(std::string_view key, std::vector<std::string> value);

    // In the order they were first set.
    static const std::vector<std::pair<std::string, Value>>& Fields();
    static void Clear();

private:
    static void Put(std::string_view key, Value value);
};

}  // namespace hf
