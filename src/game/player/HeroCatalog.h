#pragma once
// The heroes of content/heroes.json, in hero-index order: each hero's health and ultimate
// tuning, its gun and its bullet set. Read once at start-up; a bad file is refused with an
// error that names the file and the field, and nothing of it is used.
#include <string>
#include <vector>

#include "game/player/PlayerHeroData.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/GunTuning.h"
#include "platform/storage/ContentFile.h"

namespace hf {

struct HeroEntry {
    std::string name;
    PlayerHeroData data;
    GunTuning gun;
    float damage = 10.0f;
    float radius = 0.05f;
    float speed = 80.0f;
    float gravity = 0.0f;
    float correction = -1.0f;
};

class HeroCatalog {
public:
    static constexpr const char* kFileName = "heroes.json";
    // Every hero is a bot template, a body and a card in each scene that shows heroes.
    static constexpr ContentFile::Count kHeroCount{1, 16};

    std::vector<HeroEntry> heroes;

    static bool Load(const std::string& path, HeroCatalog& out, std::string& error);
    // Same from JSON text; `source` names it in the error.
    static bool Parse(const std::string& text, const std::string& source, HeroCatalog& out, std::string& error);

    // The bullet sets of every hero, in hero order, for the bullet pool.
    BulletTables bulletTables() const;
    // The hero data list of the hero loader.
    std::vector<PlayerHeroData> heroData() const;
};

}  // namespace hf
