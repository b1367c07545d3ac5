/*
 * Turns the difficulty table of the bots' content file into values per level, and converts a level
 * to and from its name and its stored number. Load fetches the text and hands it to Parse, which
 * looks up each level by name and lets ReadLevel check the fields against the bounds listed here.
 * Results are gathered in a local object and copied out only when every level has passed. Stored
 * and Store work on the player's preference alone and never touch the table.
 */
#include "game/bots/BotDifficulty.h"

#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

using Bounds = ContentFile::Bounds;

constexpr Bounds kMultiplier{0.0, 10.0};
constexpr Bounds kDelayMultiplier{0.1, 10.0};  // zero would fire every frame
constexpr Bounds kReaction{0.0, 5.0};
constexpr Bounds kAimError{0.0, 45.0};
constexpr Bounds kAimSettle{0.0, 100.0};
constexpr Bounds kRotSpeed{0.1, 100.0};
constexpr Bounds kCheckDelay{0.05, 10.0};  // sight rays are the costliest part of a bot
constexpr Bounds kStrafe{0.0, 20.0};
constexpr Bounds kShare{0.0, 1.0};

// Parse and FromName walk this list, so a new level must be added here as well as to the enum. Its
// value must stay below kLevels because it is used as an array index.
constexpr std::array<BotDifficulty::Level, BotDifficulty::kLevels> kAll{BotDifficulty::Easy, BotDifficulty::Normal,
                                                                         BotDifficulty::Hard};

// The chain of checks stops at the first bad field, so the error names that field and `out` keeps
// its old values.
bool ReadLevel(const Json& entry, const std::string& where, BotDifficulty::Values& out, std::string& error) {
    if (!entry.is_object()) {
        error = where + " must be an object";
        return false;
    }
    const auto number = [&](const char* field, Bounds bounds, float& value) {
        const auto it = entry.find(field);
        // The text is filled in before the check, so a missing field is reported with its allowed
        // range too.
        std::string why = "must be a number " + ContentFile::Range(bounds);
        if (it == entry.end() || !ContentFile::Number(*it, bounds, value, why)) {
            error = where + "." + field + " " + why;
            return false;
        }
        return true;
    };
    BotDifficulty::Values v;
    if (!number("spreadMultiplier", kMultiplier, v.spreadMultiplier) ||
        !number("damageMultiplier", kMultiplier, v.damageMultiplier) ||
        !number("delayMultiplier", kDelayMultiplier, v.delayMultiplier) ||
        !number("reactionTime", kReaction, v.reactionTime) || !number("aimError", kAimError, v.aimError) ||
        !number("aimSettle", kAimSettle, v.aimSettle) || !number("rotSpeed", kRotSpeed, v.rotSpeed) ||
        !number("checkDelay", kCheckDelay, v.checkDelay) || !number("strafe", kStrafe, v.strafe) ||
        !number("retreatHp", kShare, v.retreatHp)) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

bool BotDifficulty::Parse(const std::string& text, const std::string& source, BotDifficulty& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    const auto table = root->find("difficulty");
    if (table == root->end() || !table->is_object()) {
        error = source + ": \"difficulty\" must be an object with \"easy\", \"normal\" and \"hard\"";
        return false;
    }
    BotDifficulty read;
    for (Level level : kAll) {
        const auto entry = table->find(Name(level));
        const std::string where = source + ": difficulty." + Name(level);
        if (entry == table->end()) {
            error = where + " is missing";
            return false;
        }
        // The slot comes from the enum value, not from the reading order: "easy" is read first but
        // lands in levels[1], and "normal" in levels[0].
        if (!ReadLevel(*entry, where, read.levels[static_cast<size_t>(level)], error)) return false;
    }
    out = read;
    return true;
}

bool BotDifficulty::Load(const std::string& path, BotDifficulty& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    // When the text cannot be read, Parse is skipped and the error from ReadText stands.
    return text && Parse(*text, path, out, error);
}

const char* BotDifficulty::Name(Level level) {
    switch (level) {
        case Easy: return "easy";
        case Hard: return "hard";
        case Normal: break;
    }
    // Normal shares this exit with any value outside the enum.
    return "normal";
}

bool BotDifficulty::FromName(std::string_view name, Level& out) {
    for (Level level : kAll) {
        // The match is exact, so "Easy" is not found, and `out` is left alone when nothing
        // matches.
        if (name == Name(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

BotDifficulty::Level BotDifficulty::Stored() {
    const int32_t stored = PlayerPrefs::GetInt(prefs::difficulty);
    // The range is checked before the cast because For uses the level as an array index: 3 or -1
    // would read outside `levels`.
    if (stored < 0 || stored >= kLevels) {
        Log::Warning("Stored difficulty " + std::to_string(stored) + " is no level; playing normal");
        return Normal;
    }
    return static_cast<Level>(stored);
}

// The enum's number itself is saved, so renumbering the levels would change the meaning of choices
// already stored.
void BotDifficulty::Store(Level level) { PlayerPrefs::SetInt(prefs::difficulty, static_cast<int32_t>(level)); }

}  // namespace hf
