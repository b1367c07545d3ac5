#pragma once
// Every key the game keeps in the preference store, with its kind: the one place that spells
// them. Readers and writers use these names instead of literals. An absent key reads 0, 0.0 or
// "", and no reader supplies a default of its own.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace hf::prefs {

// Written at first launch, in this order (FirstLaunchValues).
inline constexpr std::string_view launch = "launch";            // int: launch counter, 0 = first launch
inline constexpr std::string_view save_system = "save_system";  // int: currency scheme tag
inline constexpr std::string_view warning = "Warning!";         // string: notice, never read
inline constexpr std::string_view name = "name";                // string: player display name
inline constexpr std::string_view data_245 = "data_245";        // int: no reader
inline constexpr std::string_view auto_shoot = "auto_shoot";    // int: on/off
inline constexpr std::string_view aim_assist = "aim_assist";    // int: on/off
inline constexpr std::string_view quality = "quality";          // int: quality level index
inline constexpr std::string_view blood = "blood";              // int: on/off
inline constexpr std::string_view blur = "blur";                // int: on/off
inline constexpr std::string_view ambient = "ambient";          // int: on/off
inline constexpr std::string_view extra = "extra";              // int: no reader by this name
inline constexpr std::string_view mouse = "mouse";              // int: mouse slider, truncated
inline constexpr std::string_view sound = "sound";              // int: on/off
inline constexpr std::string_view xp = "xp";                    // int: total experience
inline constexpr std::string_view last_known = "last_known";    // int: no reader by this name
inline constexpr std::string_view vibration = "vibration";      // int: 0 off, 1 on, 2 extra pulses
inline constexpr std::string_view volume = "volume";            // float: master volume (the one float)
inline constexpr std::string_view max_fps = "max_fps";          // int: frame-rate option index
inline constexpr std::string_view sensitivity = "sensitivity";  // int: touch look sensitivity
inline constexpr std::string_view game_mode = "game_mode";      // int: mode button index, 6 = random
inline constexpr std::string_view hero = "hero";                // int: picked hero index

// Written later, or never written.
inline constexpr std::string_view screen_width = "screen_width";    // int
inline constexpr std::string_view screen_height = "screen_height";  // int
inline constexpr std::string_view win_streak = "win_streak";        // int
inline constexpr std::string_view primary = "primary";              // int: equipped primary gun
inline constexpr std::string_view secondary = "secondary";          // int: equipped secondary gun
inline constexpr std::string_view level = "level";                  // int: never written
inline constexpr std::string_view map_index = "map_index";          // int: never written
inline constexpr std::string_view difficulty = "difficulty";        // int: bot level, 0 normal, 1 easy, 2 hard
// float: music and effects levels on the scale of "volume"; absent until first moved.
inline constexpr std::string_view music = "music";
inline constexpr std::string_view effects = "effects";
// int: the "kills" statistic as paid with the last match, in the payment's own commit, so
// stats.json (written after it) catches up at the next start if the game stops in between.
inline constexpr std::string_view stat_kills = "stat_kills";

// Currencies, each as encoded amount, chart position and filler (Currency).
inline constexpr std::string_view data_10 = "data_10";  // coins
inline constexpr std::string_view data_12 = "data_12";
inline constexpr std::string_view data_14 = "data_14";
inline constexpr std::string_view data_25 = "data_25";  // gems
inline constexpr std::string_view data_27 = "data_27";
inline constexpr std::string_view data_21 = "data_21";
inline constexpr std::string_view data_31 = "data_31";  // cups
inline constexpr std::string_view data_39 = "data_39";
inline constexpr std::string_view data_33 = "data_33";

// Dynamic keys: the prefix followed by the index in decimal. All int.
inline constexpr std::string_view hero_prefix = "hero_";                    // hero ownership mark
inline constexpr std::string_view lData_prefix = "lData_";                  // hero level, 1..10
inline constexpr std::string_view primary_gun_prefix = "primary_gun_";      // primary gun owned when 1
inline constexpr std::string_view secondary_gun_prefix = "secondary_gun_";  // secondary gun owned when 1
inline constexpr std::string_view quest_day_prefix = "quest_day_";          // day a quest slot was drawn
inline constexpr std::string_view quest_first_prefix = "quest_first_";      // kills when it was drawn
inline constexpr std::string_view quest_paid_prefix = "quest_paid_";        // its reward paid when 1

std::string HeroKey(int heroIndex);
std::string HeroLevelKey(int heroIndex);
std::string PrimaryGunKey(int gunIndex);
std::string SecondaryGunKey(int gunIndex);
std::string QuestKey(std::string_view prefix, int questIndex);

// "save_system" reads this when the currencies are stored in their encoded form.
inline constexpr int32_t kSaveSystemTag = 100;
inline constexpr std::string_view kWarningText = "Editing these saves may cause permanent bans & possible data loss!";

struct KeyInfo {
    std::string_view key;
    PrefKind kind;
};

struct FirstLaunchValue {
    std::string_view key;
    PrefKind kind;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string_view stringValue;
};

// The 22 first-launch values, in the order they are written.
std::span<const FirstLaunchValue> FirstLaunchValues();
// Every fixed key with its kind: the first-launch keys in order, then the later ones.
std::span<const KeyInfo> FixedKeys();
// The dynamic prefixes with their kind.
std::span<const KeyInfo> DynamicPrefixes();
// The kind of a fixed or dynamic key; nothing for a key the game does not know.
std::optional<PrefKind> KindOf(std::string_view key);

}  // namespace hf::prefs
