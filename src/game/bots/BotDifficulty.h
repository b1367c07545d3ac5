#pragma once
// The bots' skill levels from the "difficulty" table of content/bots.json, and the level the
// player picked, stored as "difficulty" (0 normal, the absent value; 1 easy; 2 hard).
//
// The table holds "easy", "normal" and "hard", each an object of:
//   "spreadMultiplier", "damageMultiplier" (0 to 10), "delayMultiplier" (0.1 to 10): the
//     spawner's scaling of every bot's spread, damage and delay between shots;
//   "reactionTime" (0 to 5 s): from a new target to the first shot at it;
//   "aimError" (0 to 45°): the bearing error of the first shots at a new target, and
//   "aimSettle" (0 to 100 a second): how fast that error shrinks (exponentially);
//   "rotSpeed" (0.1 to 100): turning rate; "checkDelay" (0.05 to 10 s): between sight checks;
//   "strafe" (0 to 20 units): the sideways step of a bot firing (0: it stands);
//   "retreatHp" (0 to 1): below this share of its health a bot breaks off to cover.
// The bounds sit beside the reader.
#include <array>
#include <string>
#include <string_view>

namespace hf {

class BotDifficulty {
public:
    enum Level { Normal = 0, Easy = 1, Hard = 2 };
    static constexpr int kLevels = 3;

    struct Values {
        float spreadMultiplier = 1.0f;
        float damageMultiplier = 1.0f;
        float delayMultiplier = 1.0f;
        float reactionTime = 0.0f;
        float aimError = 0.0f;
        float aimSettle = 0.0f;
        float rotSpeed = 5.0f;
        float checkDelay = 0.5f;
        float strafe = 0.0f;
        float retreatHp = 0.0f;
    };

    std::array<Values, kLevels> levels;  // indexed by Level

    const Values& For(Level level) const { return levels[static_cast<size_t>(level)]; }

    // Reads the table from the text of bots.json; on failure `out` is unchanged and `error`
    // names the file and the field.
    static bool Parse(const std::string& text, const std::string& source, BotDifficulty& out, std::string& error);
    static bool Load(const std::string& path, BotDifficulty& out, std::string& error);

    // "easy", "normal", "hard".
    static const char* Name(Level level);
    // The level a name spells; false for any other text.
    static bool FromName(std::string_view name, Level& out);
    // The stored level. A stored value that is no level logs one line and plays normal; the
    // stored value is left as it is.
    static Level Stored();
    static void Store(Level level);
};

}  // namespace hf
