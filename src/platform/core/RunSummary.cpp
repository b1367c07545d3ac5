/*
 * Holds the summary fields in one process-wide list that lasts until Clear; the Set overloads wrap
 * their value in the variant and go through Put.
 */
#include "platform/core/RunSummary.h"

#include <algorithm>

namespace hf {
namespace {
std::vector<std::pair<std::string, RunSummary::Value>>& Store() {
    static std::vector<std::pair<std::string, RunSummary::Value>> fields;
    return fields;
}
}  // namespace

void RunSummary::Put(std::string_view key, Value value) {
    auto& f = Store();
    // A linear search keeps the first-set order: setting a, b, then a again leaves a in front with
    // its new value, which may be of another type.
    auto it = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == key; });
    if (it != f.end()) {
        it->second = std::move(value);
    } else {
        f.emplace_back(std::string(key), std::move(value));
    }
}

void RunSummary::Set(std::string_view key, bool value) { Put(key, value); }
void RunSummary::Set(std::string_view key, int64_t value) { Put(key, value); }
void RunSummary::Set(std::string_view key, double value) { Put(key, value); }
void RunSummary::Set(std::string_view key, std::string value) { Put(key, std::move(value)); }
void RunSummary::Set(std::string_view key, std::vector<std::string> value) { Put(key, std::move(value)); }

// This is the live list, so a later Set or Clear can invalidate references into it.
const std::vector<std::pair<std::string, RunSummary::Value>>& RunSummary::Fields() { return Store(); }
void RunSummary::Clear() { Store().clear(); }

}  // namespace hf
