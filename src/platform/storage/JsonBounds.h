#pragma once
// Bounds on the numbers of a data file the game writes and reads back (quests, statistics),
// checked on the JSON value before a record is filled from it: JSON numbers reach any size, and
// filling an int32 from 4294967295 wraps to -1, from 1e308 is undefined. A value outside its
// bounds means the file is damaged, and the caller sets it aside.
//
//   constexpr JsonBounds::Integer kReward{"coinReward", 0, 1000};
//   if (!JsonBounds::Check(object, {kReward, ...}, why)) ...  // why names the member
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/storage/JsonUtility.h"

namespace hf {

class JsonBounds {
public:
    // A whole number from `min` to `max` (both included).
    struct Integer {
        const char* member;
        int64_t min;
        int64_t max;
    };
    // Every member of `object` named in `bounds` that is present must be a whole JSON number
    // within its bounds (1.5, "7" and true are not); an absent member passes. Otherwise false,
    // with `why` = "<member> must be a whole number from <min> to <max>, found <value>".
    static bool Check(const Json& object, std::initializer_list<Integer> bounds, std::string& why);
    // One value; `what` names it in `why`.
    static bool Whole(const Json& value, int64_t min, int64_t max, const std::string& what, std::string& why);
    // A list of at most `maxCount` entries; `what` names it in `why`. Absent passes.
    static bool List(const Json& object, const char* member, size_t maxCount, std::string& why);
};

}  // namespace hf
