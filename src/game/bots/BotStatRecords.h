#pragma once
// The bots' hero stat records from content/bots.json, read once at start-up; the scene builder
// copies one into each BotDatabase of a match scene.
//
// The file holds "heroes", a non-empty list in hero-index order; each entry has "heroName"
// (non-empty), "index" (its position in the list), "max_hp" (0.001 to 100000), "damage" (0 to
// 100000), "reloadTime" and "shootDelay" (0 to 60 s), "spread" (0 to 180°), "ultiFillRate" (0 to
// 1000), "bulletCount" (1 to 1000) and "isShotgun". The bounds sit beside the reader.
#include <string>
#include <vector>

namespace hf {

class BotDatabase;

class BotStatRecords {
public:
    static constexpr const char* kFileName = "bots.json";

    struct Record {
        std::string heroName;
        int index = 0;
        float max_hp = 0.0f;
        float damage = 0.0f;
        float bulletCount = 0.0f;
        float reloadTime = 0.0f;
        float shootDelay = 0.0f;
        float spread = 0.0f;
        float ultiFillRate = 0.0f;
        bool isShotgun = false;
    };

    std::vector<Record> heroes;

    // Reads and checks a file. On failure `out` is unchanged and `error` names the file and
    // the field.
    static bool Load(const std::string& path, BotStatRecords& out, std::string& error);
    // Same from JSON text; `source` names it in the error.
    static bool Parse(const std::string& text, const std::string& source, BotStatRecords& out, std::string& error);

    // Copies record `hero` into `database`; false (and `database` untouched) when out of range.
    bool ApplyTo(int hero, BotDatabase& database) const;
};

}  // namespace hf
