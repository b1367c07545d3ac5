/*
 * Reads the roster file into one shared Roster and answers hero ownership from it. Load parses the
 * text, lets a Reader check each value while a separate copy is filled, and hands that copy over
 * only if nothing failed. LoadShared must run before the heroes are of use, since Shared, OwnsHero
 * and GrantHero look at the same instance, which starts out empty.
 */
#include "game/progression/Roster.h"

#include <filesystem>

#include "game/progression/PrefKeys.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

// Built on first use and kept for the whole run. A later successful load replaces its lists, so
// pointers to their entries must not be held across one.
Roster& SharedRoster() {
    static Roster roster;
    return roster;
}

// Reads members of one object; the first problem wins and names its path.
class Reader {
public:
    // The message goes straight into the caller's string, which must outlive the Reader.
    Reader(std::string source, std::string& error) : source_(std::move(source)), error_(error) {}
    bool ok() const { return ok_; }

    // The range is tested in 64 bits before narrowing, so a large number is refused instead of
    // being cut to fit. The 0 returned on failure can lie outside the range, as for hp, which
    // starts at 1; only ok() tells the two apart.
    int32_t Int(const Json& o, const std::string& path, const char* key, int64_t min, int64_t max) {
        const Json* v = Member(o, path, key);
        if (!v) return 0;
        if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
            return Fail(path + key + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max)), 0;
        }
        return static_cast<int32_t>(v->get<int64_t>());
    }
    std::string Text(const Json& o, const std::string& path, const char* key, size_t maxLength) {
        const Json* v = Member(o, path, key);
        if (!v) return {};
        if (!v->is_string() || v->get<std::string>().empty() || v->get<std::string>().size() > maxLength) {
            return Fail(path + key + " must be a text of 1 to " + std::to_string(maxLength) + " characters"), std::string();
        }
        return v->get<std::string>();
    }
    // The result points into the parsed document and lasts no longer than it. Both counts are
    // inclusive, so equal ones demand an exact length, as with the 3 entries of upgradeIncrease.
    const Json* List(const Json& o, const std::string& path, const char* key, size_t minCount, size_t maxCount) {
        const Json* v = Member(o, path, key);
        if (!v) return nullptr;
        if (!v->is_array() || v->size() < minCount || v->size() > maxCount) {
            return Fail(path + key + " must be a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                        " entries"), nullptr;
        }
        return v;
    }
    // Stops at the first bad entry and returns the ones before it, so a short list is possible
    // until ok() has been checked.
    std::vector<int32_t> Ints(const Json& list, const std::string& path, int64_t min, int64_t max) {
        std::vector<int32_t> out;
        for (size_t i = 0; i < list.size() && ok_; ++i) {
            const Json& v = list[i];
            if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max) {
                Fail(path + "[" + std::to_string(i) + "] must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max));
                break;
            }
            out.push_back(static_cast<int32_t>(v.get<int64_t>()));
        }
        return out;
    }
    bool Fail(const std::string& why) {
        if (ok_) error_ = source_ + ": " + why;
        ok_ = false;
        return false;
    }

private:
    // After a failure this returns null at once, which lets the Read functions run through all
    // their members without testing each one. The contains test must come before the lookup,
    // because indexing a const object by an absent key is not defined.
    const Json* Member(const Json& o, const std::string& path, const char* key) {
        if (!ok_) return nullptr;
        if (!o.is_object() || !o.contains(key)) return Fail(path + key + " is missing"), nullptr;
        return &o[key];
    }
    std::string source_;
    std::string& error_;
    bool ok_ = true;
};

// The path ends in a dot so that a key can be appended: "heroes[2]." and "hp" are reported as
// "heroes[2].hp".
RosterHero ReadHero(Reader& r, const Json& o, const std::string& path) {
    RosterHero h;
    h.name = r.Text(o, path, "name", 40);
    h.des = r.Text(o, path, "des", 400);
    h.rarity = r.Int(o, path, "rarity", 0, 9);
    h.damage = r.Int(o, path, "damage", 0, 10000);
    h.hp = r.Int(o, path, "hp", 1, 100000);
    h.speed = r.Int(o, path, "speed", 0, 1000);
    if (const Json* inc = r.List(o, path, "upgradeIncrease", 3, 3)) h.upgradeIncrease = r.Ints(*inc, path + "upgradeIncrease", 0, 10000);
    h.price = r.Int(o, path, "price", 0, 1'000'000);
    h.key = r.Int(o, path, "key", 0, 1'000'000);
    return h;
}

RosterGun ReadGun(Reader& r, const Json& o, const std::string& path) {
    RosterGun g;
    g.gun_name = r.Text(o, path, "gun_name", 40);
    g.fireRate = r.Int(o, path, "fireRate", 0, 100);
    g.damage = r.Int(o, path, "damage", 0, 100);
    g.firingCapacity = r.Int(o, path, "firingCapacity", 0, 100);
    g.price = r.Int(o, path, "price", 0, 1'000'000);
    return g;
}

LevelPrize ReadPrize(Reader& r, const Json& o, const std::string& path) {
    LevelPrize p;
    p.coins = r.Int(o, path, "coins", 0, 1'000'000);
    p.golds = r.Int(o, path, "golds", 0, 100'000);
    p.cups = r.Int(o, path, "cups", 0, 100'000);
    p.cardCapsules = r.Int(o, path, "cardCapsules", 0, 1000);
    return p;
}

void ReadGuns(Reader& r, const Json& guns, const char* tab, std::vector<RosterGun>& out) {
    const std::string path = std::string("guns.") + tab;
    if (const Json* list = r.List(guns, "guns.", tab, 1, 50)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) out.push_back(ReadGun(r, (*list)[i], path + "[" + std::to_string(i) + "]."));
    }
}

}  // namespace

// On failure, out is left untouched and error says why. Checks that compare two lists must stay
// after the reading of both.
bool Roster::Load(const std::string& path, Roster& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    if (!text) return false;
    const auto root = ContentFile::ParseObject(*text, path, error);
    if (!root) return false;
    Reader r(path, error);
    Roster fresh;
    if (const Json* heroes = r.List(*root, "", "heroes", 1, 16)) {
        for (size_t i = 0; i < heroes->size() && r.ok(); ++i) {
            fresh.heroes.push_back(ReadHero(r, (*heroes)[i], "heroes[" + std::to_string(i) + "]."));
        }
    }
    // Equal limits make the list exactly kMaxLevel entries long.
    if (const Json* prices = r.List(*root, "", "upgradePrices", kMaxLevel, kMaxLevel)) fresh.upgradePrices = r.Ints(*prices, "upgradePrices", 0, 1'000'000);
    if (const Json* names = r.List(*root, "", "rarityNames", 1, 10)) {
        for (size_t i = 0; i < names->size() && r.ok(); ++i) {
            if (!(*names)[i].is_string()) r.Fail("rarityNames[" + std::to_string(i) + "] must be a text");
            else fresh.rarityNames.push_back((*names)[i].get<std::string>());
        }
    }
    if (r.ok() && root->contains("guns")) {
        ReadGuns(r, (*root)["guns"], "primary", fresh.primary);
        ReadGuns(r, (*root)["guns"], "secondary", fresh.secondary);
    } else {
        // An earlier failure also leads here, but Fail keeps the first message, so the real cause
        // is still the one reported.
        r.Fail("guns is missing");
    }
    if (const Json* stages = r.List(*root, "", "levelStages", 2, 200)) fresh.levelStages = r.Ints(*stages, "levelStages", 0, 100'000'000);
    // Equal neighbours are refused too: 0, 100, 100 fails at i = 2.
    for (size_t i = 1; r.ok() && i < fresh.levelStages.size(); ++i) {
        if (fresh.levelStages[i] <= fresh.levelStages[i - 1]) r.Fail("levelStages must rise from entry to entry");
    }
    // The number of prizes must match the stages just read, so levelStages has to be read first.
    if (const Json* prizes = r.List(*root, "", "levelPrizes", fresh.levelStages.size(), fresh.levelStages.size())) {
        for (size_t i = 0; i < prizes->size() && r.ok(); ++i) {
            fresh.levelPrizes.push_back(ReadPrize(r, (*prizes)[i], "levelPrizes[" + std::to_string(i) + "]."));
        }
    }
    // A rarity is an index into rarityNames: with 4 names, 0 to 3 pass and 4 is refused, even
    // though ReadHero accepts up to 9.
    for (size_t i = 0; r.ok() && i < fresh.heroes.size(); ++i) {
        if (static_cast<size_t>(fresh.heroes[i].rarity) >= fresh.rarityNames.size()) {
            r.Fail("heroes[" + std::to_string(i) + "].rarity has no entry in rarityNames");
        }
    }
    if (!r.ok()) return false;
    out = std::move(fresh);
    return true;
}

bool Roster::LoadShared(const std::string& contentDir, std::string& error) {
    return Load((std::filesystem::path(contentDir) / kFileName).string(), SharedRoster(), error);
}

const Roster& Roster::Shared() { return SharedRoster(); }

// Compares the stored number with the hero's key in the roster, so changing a key in the file ends
// ownership saved under the old one: a stored 7 no longer matches a key of 8.
bool Roster::OwnsHero(int heroIndex) {
    const auto& heroes = SharedRoster().heroes;
    // Outside the roster (or before it is loaded) ownership cannot be told: the hero data decides.
    if (heroIndex < 0 || static_cast<size_t>(heroIndex) >= heroes.size()) return true;
    return PlayerPrefs::GetInt(prefs::HeroKey(heroIndex)) == heroes[static_cast<size_t>(heroIndex)].key;
}

// Writes the very value OwnsHero compares with. An index outside the loaded roster has no key to
// write and is ignored, so a call before LoadShared grants nothing.
void Roster::GrantHero(int heroIndex) {
    const auto& heroes = SharedRoster().heroes;
    if (heroIndex < 0 || static_cast<size_t>(heroIndex) >= heroes.size()) return;
    PlayerPrefs::SetInt(prefs::HeroKey(heroIndex), heroes[static_cast<size_t>(heroIndex)].key);
}

}  // namespace hf
