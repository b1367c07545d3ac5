/*
 * Builds the tables of preference keys at compile time and answers lookups on them. kFixed is
 * derived from kFirstLaunch plus the keys written later, so the first-launch keys need no second
 * listing. The key functions join a prefix and a decimal index, and KindOf recognises that same
 * shape.
 */
#include "game/progression/PrefKeys.h"

#include <algorithm>
#include <array>

namespace hf::prefs {
namespace {

using enum PrefKind;

// I, F and S fill the value slot of their kind and leave the others zero or empty, so `kind` tells
// which slot to read.
constexpr FirstLaunchValue I(std::string_view key, int32_t v) { return {key, Int, v, 0.0f, {}}; }
constexpr FirstLaunchValue F(std::string_view key, float v) { return {key, Float, 0, v, {}}; }
constexpr FirstLaunchValue S(std::string_view key, std::string_view v) { return {key, String, 0, 0.0f, v}; }

constexpr std::array<FirstLaunchValue, 22> kFirstLaunch = {
    I(launch, 1),
    I(save_system, kSaveSystemTag),
    S(warning, kWarningText),
    S(name, "Guest"),
    I(data_245, 1),
    I(auto_shoot, 1),
    I(aim_assist, 1),
    I(quality, 1),
    I(blood, 1),
    I(blur, 0),
    I(ambient, 0),
    I(extra, 0),
    I(mouse, 4),
    I(sound, 1),
    I(xp, 100),
    I(last_known, 1),
    I(vibration, 1),
    F(volume, 7.0f),
    I(max_fps, 0),
    I(sensitivity, 7),
    I(game_mode, 0),
    I(hero, 0),
};

// The 20 are the 18 int and 2 float keys below. Adding a key means raising the count: too many
// entries fail at compile time, too few leave blank ones at the end.
constexpr std::array<KeyInfo, 22 + 20> kFixed = [] {
    std::array<KeyInfo, 22 + 20> keys{};
    size_t i = 0;
    for (const FirstLaunchValue& v : kFirstLaunch) keys[i++] = {v.key, v.kind};
    for (std::string_view k : {screen_width, screen_height, win_streak, primary, secondary, level, map_index, data_10,
                               data_12, data_14, data_25, data_27, data_21, data_31, data_39, data_33, stat_kills, difficulty}) {
        keys[i++] = {k, Int};
    }
    for (std::string_view k : {music, effects}) keys[i++] = {k, Float};
    return keys;
}();

constexpr std::array<KeyInfo, 7> kDynamic = {{
    {hero_prefix, Int},
    {lData_prefix, Int},
    {primary_gun_prefix, Int},
    {secondary_gun_prefix, Int},
    {quest_day_prefix, Int},
    {quest_first_prefix, Int},
    {quest_paid_prefix, Int},
}};

// Decimal digits without leading zeros ("0" itself is fine).
bool IsIndex(std::string_view s) {
    // Accepts "0" and "12" but refuses "07" and "-1", so an index has a single spelling.
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string HeroKey(int heroIndex) { return std::string(hero_prefix) + std::to_string(heroIndex); }
std::string HeroLevelKey(int heroIndex) { return std::string(lData_prefix) + std::to_string(heroIndex); }
std::string PrimaryGunKey(int gunIndex) { return std::string(primary_gun_prefix) + std::to_string(gunIndex); }
std::string SecondaryGunKey(int gunIndex) { return std::string(secondary_gun_prefix) + std::to_string(gunIndex); }
// Takes the prefix because a quest slot has three records: slot 2 uses quest_day_2, quest_first_2
// and quest_paid_2.
std::string QuestKey(std::string_view prefix, int questIndex) { return std::string(prefix) + std::to_string(questIndex); }

std::span<const FirstLaunchValue> FirstLaunchValues() { return kFirstLaunch; }
std::span<const KeyInfo> FixedKeys() { return kFixed; }
std::span<const KeyInfo> DynamicPrefixes() { return kDynamic; }

std::optional<PrefKind> KindOf(std::string_view key) {
    for (const KeyInfo& k : kFixed) {
        if (k.key == key) return k.kind;
    }
    for (const KeyInfo& k : kDynamic) {
        // The rest after the prefix must be a whole index, so "hero_3" is known while "hero_" and
        // "hero_3x" are not.
        if (key.starts_with(k.key) && IsIndex(key.substr(k.key.size()))) return k.kind;
    }
    return std::nullopt;
}

}  // namespace hf::prefs
