/*
 * Reads the hero stat list of the bots' content file into memory and copies single records into
 * scene components. Load fetches the text, Parse checks the list, and ReadRecord checks each entry
 * through a small Reader that knows how to fetch a typed, bounded field. Each stage builds a local
 * value and moves it out only on success, and the first problem ends the read with an error that
 * names its place. ApplyTo then finds a record by list position, which equals the hero index
 * because ReadRecord insists on it.
 */
#include "game/bots/BotStatRecords.h"

#include "game/bots/BotDatabase.h"
#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

using Bounds = ContentFile::Bounds;

// Limits of every stat, within sane gameplay ranges.
constexpr Bounds kMaxHp{0.001, 100000.0};
constexpr Bounds kDamage{0.0, 100000.0};
constexpr Bounds kBulletCount{1.0, 1000.0};  // a magazine
// Both time fields share this range, so changing it moves both limits. Zero is accepted.
constexpr Bounds kSeconds{0.0, 60.0};        // reload time, delay between shots
// Limits both the vertical spread of a shot and the horizontal spread of shotgun pellets.
constexpr Bounds kSpread{0.0, 180.0};        // degrees off the aim
constexpr Bounds kUltiFillRate{0.0, 1000.0};
constexpr Bounds kPelletRange{0.001, 100000.0};
constexpr int kMaxPellets = 20;
constexpr ContentFile::Count kRecords{1, 16};  // one a hero (heroes.json holds at most 16)

// Borrows the entry and the error text, so it must not outlive the ReadRecord call that makes it.
// Its methods can be const and still report, because they write through the `error` reference.
struct Reader {
    const Json& entry;
    std::string where;  // e.g. "bots.json: heroes[2]"
    std::string& error;

    bool Number(const char* field, Bounds bounds, float& out) const {
        const auto it = entry.find(field);
        std::string why = "must be a number " + ContentFile::Range(bounds);
        if (it == entry.end() || !ContentFile::Number(*it, bounds, out, why)) {
            error = where + "." + field + " " + why;
            return false;
        }
        return true;
    }
    // Accepts only a JSON integer: 8 passes, 8.0 does not. The limits are compared in 64 bits
    // before the value is narrowed, so 4294967297 is refused and not wrapped round to 1.
    bool Whole(const char* field, int minimum, int maximum, int& out) const {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_number_integer() || it->get<int64_t>() < minimum ||
            it->get<int64_t>() > maximum) {
            error = where + "." + field + " must be a whole number from " + std::to_string(minimum) + " to " +
                    std::to_string(maximum);
            return false;
        }
        out = it->get<int>();
        return true;
    }
    // Only JSON true and false pass; 0, 1 and "true" are refused.
    bool Flag(const char* field, bool& out) const {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_boolean()) {
            error = where + "." + field + " must be true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    }
};

bool ReadRecord(const Json& entry, int position, const std::string& source, BotStatRecords::Record& out,
                std::string& error) {
    const std::string where = source + ": heroes[" + std::to_string(position) + "]";
    if (!entry.is_object()) {
        error = where + " must be an object";
        return false;
    }
    const auto name = entry.find("heroName");
    // The type is tested before the text is fetched, because fetching a string from a value of
    // another type throws.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = where + ".heroName must be a non-empty text";
        return false;
    }
    const auto index = entry.find("index");
    // The third entry must carry index 2. This catches entries that were swapped, duplicated or
    // removed without renumbering the rest.
    if (index == entry.end() || !index->is_number_integer() || index->get<int64_t>() != position) {
        error = where + ".index must be " + std::to_string(position) + " (its place in the list)";
        return false;
    }
    BotStatRecords::Record r;
    r.heroName = name->get<std::string>();
    r.index = position;
    const Reader read{entry, where, error};
    // The shotgun flag is read with the common fields because it decides whether the pellet fields
    // are required at all.
    if (!read.Number("max_hp", kMaxHp, r.max_hp) || !read.Number("damage", kDamage, r.damage) ||
        !read.Number("bulletCount", kBulletCount, r.bulletCount) || !read.Number("reloadTime", kSeconds, r.reloadTime) ||
        !read.Number("shootDelay", kSeconds, r.shootDelay) || !read.Number("spread", kSpread, r.spread) ||
        !read.Number("ultiFillRate", kUltiFillRate, r.ultiFillRate) || !read.Flag("isShotgun", r.isShotgun)) {
        return false;
    }
    // Pellets come out of the side's ring of bullets, so a spread stays well below a ring's size.
    if (r.isShotgun && (!read.Whole("pelletCount", 1, kMaxPellets, r.pelletCount) ||
                        !read.Number("pelletSpread", kSpread, r.pelletSpread) ||
                        !read.Number("pelletRange", kPelletRange, r.pelletRange))) {
        return false;
    }
    // For a hero without a shotgun the pellet fields were not looked at: they keep the record's
    // defaults, even if the file lists some.
    out = std::move(r);
    return true;
}

}  // namespace

bool BotStatRecords::Parse(const std::string& text, const std::string& source, BotStatRecords& out,
                           std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    const auto list = root->find("heroes");
    // An empty list is refused here with its own message, ahead of the check on the number of
    // records.
    if (list == root->end() || !list->is_array() || list->empty()) {
        error = source + ": \"heroes\" must be a non-empty list of stat records";
        return false;
    }
    if (std::string why; !ContentFile::List(*list, kRecords, "stat records", why)) {
        error = source + ": heroes " + why;
        return false;
    }
    BotStatRecords records;
    for (size_t i = 0; i < list->size(); ++i) {
        Record r;
        // One bad entry rejects the whole file: the records read so far are dropped and `out`
        // keeps what it held.
        if (!ReadRecord((*list)[i], static_cast<int>(i), source, r, error)) return false;
        records.heroes.push_back(std::move(r));
    }
    out = std::move(records);
    return true;
}

bool BotStatRecords::Load(const std::string& path, BotStatRecords& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

bool BotStatRecords::ApplyTo(int hero, BotDatabase& database) const {
    // With 16 records the valid heroes are 0 to 15. The test comes before the first write, so a
    // refused call changes nothing.
    if (hero < 0 || hero >= static_cast<int>(heroes.size())) return false;
    const Record& r = heroes[static_cast<size_t>(hero)];
    // Every stat is overwritten, the pellet values included, so a component used for another hero
    // before keeps nothing of it. A stat added to the record needs a line here too.
    database.heroName = r.heroName;
    database.index = r.index;
    database.max_hp = r.max_hp;
    database.damage = r.damage;
    database.bulletCount = r.bulletCount;
    database.reloadTime = r.reloadTime;
    database.shootDelay = r.shootDelay;
    database.spread = r.spread;
    database.ultiFillRate = r.ultiFillRate;
    database.isShotgun = r.isShotgun;
    database.pelletCount = r.pelletCount;
    database.pelletSpread = r.pelletSpread;
    database.pelletRange = r.pelletRange;
    return true;
}

}  // namespace hf
