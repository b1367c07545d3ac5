/*
 * Tests numbers and list lengths in parsed JSON, passing absent members and wrongly shaped
 * containers on to the record reader; `why` is written only on failure.
 */
#include "platform/storage/JsonBounds.h"

namespace hf {

bool JsonBounds::Whole(const Json& value, int64_t min, int64_t max, const std::string& what, std::string& why) {
    bool inside = false;
    // Must come first: is_number_integer() also holds for unsigned values, and reading
    // 18446744073709551615 as int64_t would give -1.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        // The sign tests guard the casts: a `max` of -1 would otherwise become the largest
        // uint64_t and admit everything.
        inside = max >= 0 && v <= static_cast<uint64_t>(max) && (min <= 0 || v >= static_cast<uint64_t>(min));
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        inside = v >= min && v <= max;
    }
    if (inside) return true;
    // With `replace`, dump() doesn't throw on a string holding invalid UTF-8.
    why = what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
          value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return false;
}

bool JsonBounds::Check(const Json& object, std::initializer_list<Integer> bounds, std::string& why) {
    if (!object.is_object()) return true;  // the record reader says what is wrong with it
    for (const Integer& b : bounds) {
        const auto it = object.find(b.member);
        // Stops at the first failure, so `why` describes one member.
        if (it != object.end() && !Whole(*it, b.min, b.max, b.member, why)) return false;
    }
    return true;
}

bool JsonBounds::List(const Json& object, const char* member, size_t maxCount, std::string& why) {
    if (!object.is_object()) return true;
    const auto it = object.find(member);
    if (it == object.end() || !it->is_array() || it->size() <= maxCount) return true;
    why = std::string(member) + " may hold at most " + std::to_string(maxCount) + " entries, found " +
          std::to_string(it->size());
    return false;
}

}  // namespace hf
