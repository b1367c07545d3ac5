/*
 * Turns the JSON text of a hero list into a HeroCatalog, checking each field's type and range on
 * the way. Load reads the text and passes it to Parse, which runs ReadHero on each list entry, and
 * that in turn calls ReadGun for the nested gun. Each JSON object gets its own FieldReader, which
 * keeps the first problem and makes later reads do nothing, so callers read a batch of fields and
 * test ok() once. Parse fills a local catalog and stops at the first bad hero, so the caller's
 * catalog changes only on full success.
 */
#include "game/player/HeroCatalog.h"

#include <optional>

#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

// Reads fields of one JSON object and remembers the first problem, named by its path.
class FieldReader {
public:
    FieldReader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // Once false it stays false. The 0, empty text or null that a failed read returns is only a
    // placeholder, so test this before using the values.
    bool ok() const { return ok_; }

    // A finite number >= `min` (and <= `max`).
    float Number(const char* field, float min, float max = 1e9f) {
        const Json* v = Find(field);
        if (!v) return 0.0f;
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            Fail(std::string(field) + " must be a number from " + Format(min) + " to " + Format(max) +
                 ", found " + v->dump());
            return 0.0f;
        }
        return v->get<float>();
    }

    int Integer(const char* field, int min, int max) {
        const Json* v = Find(field);
        if (!v) return 0;
        // The range is checked in 64 bits before narrowing to int, so 5000000000 is refused
        // instead of wrapping into range.
        if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
            Fail(std::string(field) + " must be an integer from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", found " + v->dump());
            return 0;
        }
        return v->get<int>();
    }

    std::string String(const char* field) {
        const Json* v = Find(field);
        if (!v) return {};
        if (!v->is_string() || v->get<std::string>().empty()) {
            Fail(std::string(field) + " must be a non-empty text");
            return {};
        }
        return v->get<std::string>();
    }

    // Null after any failure, including an earlier one on another field, so check ok() before
    // dereferencing.
    const Json* Object(const char* field) {
        const Json* v = Find(field);
        if (v && !v->is_object()) {
            Fail(std::string(field) + " must be an object");
            return nullptr;
        }
        return v;
    }

    // Later failures are ignored, so `error_` names the first problem and not one that follows
    // from it. Callers also use it for checks of their own, to get the same path prefix.
    void Fail(const std::string& why) {
        if (!ok_) return;
        ok_ = false;
        error_ = path_ + why;
    }

private:
    // std::to_string writes six decimals, which are trimmed for the message: 0.5 goes from
    // "0.500000" to "0.5", and 180 from "180.000000" to "180." and then "180". The point stops the
    // trimming, so the zero of 180 survives.
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const Json* Find(const char* field) {
        // Skips the lookup after a failure, which is what lets a run of reads go unchecked.
        if (!ok_) return nullptr;
        const auto it = object_.find(field);
        if (it == object_.end()) {
            Fail(std::string(field) + " is missing");
            return nullptr;
        }
        return &*it;
    }

    // Held by reference, like `error_`, so the JSON object and the error string must outlive the
    // reader.
    const Json& object_;
    std::string path_;
    std::string& error_;
    bool ok_ = true;
};

// The match is exact and case-sensitive: "manual" gives nullopt.
std::optional<WeaponShootType> ShootTypeNamed(const std::string& name) {
    if (name == "Manual") return WeaponShootType::Manual;
    if (name == "Automatic") return WeaponShootType::Automatic;
    if (name == "Charge") return WeaponShootType::Charge;
    return std::nullopt;
}

bool ReadGun(const Json& json, const std::string& path, GunTuning& gun, std::string& error) {
    FieldReader r(json, path, error);
    gun.name = r.String("name");
    const std::string type = r.String("shootType");
    gun.delayBetweenShots = r.Number("delayBetweenShots", 0.0f, 10.0f);
    gun.bulletSpreadAngle = r.Number("bulletSpreadAngle", 0.0f, 180.0f);
    gun.bulletsPerShot = r.Integer("bulletsPerShot", 1, 32);
    gun.recoilForce = r.Number("recoilForce", 0.0f, 10.0f);
    gun.aimZoomRatio = r.Number("aimZoomRatio", 0.1f, 1.0f);
    gun.ammoReloadRate = r.Number("ammoReloadRate", 0.0f, 1000.0f);
    gun.lockReloadRate = r.Number("lockReloadRate", 0.01f, 1000.0f);
    gun.ammoReloadDelay = r.Number("ammoReloadDelay", 0.0f, 60.0f);
    gun.maxAmmo = r.Number("maxAmmo", 1.0f, 10000.0f);
    gun.shotClip = r.String("shotClip");
    gun.barrelLength = r.Number("barrelLength", 0.05f, 2.0f);
    const std::string color = r.String("color");
    // One check covers all the reads above. If recoilForce is missing, the calls after it return 0
    // or empty text and the error still names recoilForce. On failure `gun` is left partly filled.
    if (!r.ok()) return false;
    const auto shootType = ShootTypeNamed(type);
    if (!shootType) {
        r.Fail("shootType must be \"Manual\", \"Automatic\" or \"Charge\", found \"" + type + "\"");
        return false;
    }
    gun.shootType = *shootType;
    const auto parsed = Color::Parse(color);
    if (!parsed) {
        r.Fail("color must be a colour name or hex value, found \"" + color + "\"");
        return false;
    }
    gun.color = *parsed;
    return true;
}

// `path` grows with the nesting, so a message can read "heroes[2].gun.maxAmmo is missing" after
// the source name. `hero` may be partly filled when this returns false.
bool ReadHero(const Json& json, const std::string& path, HeroEntry& hero, std::string& error) {
    // A list entry can be any JSON value, while FieldReader looks its fields up by name.
    if (!json.is_object()) {
        error = path + " must be an object";
        return false;
    }
    FieldReader r(json, path + ".", error);
    hero.name = r.String("name");
    hero.data.maxHp = r.Number("maxHp", 1.0f, 100000.0f);
    hero.data.totalFill = r.Number("totalFill", 1.0f, 100000.0f);
    hero.data.usagePerSec = r.Number("usagePerSec", 0.0f, 100000.0f);
    const Json* gun = r.Object("gun");
    const Json* bullet = r.Object("bullet");
    // Must come before `gun` and `bullet` are dereferenced, since either is null if any read so
    // far failed.
    if (!r.ok()) return false;
    if (!ReadGun(*gun, path + ".gun.", hero.gun, error)) return false;
    // A reader is tied to one object and one path, so the bullet needs its own, and the result
    // below depends on `b` alone.
    FieldReader b(*bullet, path + ".bullet.", error);
    hero.damage = b.Number("damage", 0.0f, 100000.0f);
    hero.radius = b.Number("radius", 0.001f, 5.0f);
    hero.speed = b.Number("speed", 0.1f, 10000.0f);
    hero.gravity = b.Number("gravity", 0.0f, 1000.0f);
    hero.correction = b.Number("correction", -1.0f, 1000.0f);
    return b.ok();
}

}  // namespace

bool HeroCatalog::Parse(const std::string& text, const std::string& source, HeroCatalog& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    const auto list = root->find("heroes");
    // The end() test comes first because the other two dereference `list`.
    if (list == root->end() || !list->is_array() || list->empty()) {
        error = source + ": \"heroes\" must be a non-empty list of heroes";
        return false;
    }
    if (std::string why; !ContentFile::List(*list, HeroCatalog::kHeroCount, "heroes", why)) {
        error = source + ": heroes " + why;
        return false;
    }
    HeroCatalog catalog;
    for (size_t i = 0; i < list->size(); ++i) {
        HeroEntry hero;
        if (!ReadHero((*list)[i], source + ": heroes[" + std::to_string(i) + "]", hero, error)) return false;
        catalog.heroes.push_back(std::move(hero));
    }
    // Reached only when every hero parsed; until here `out` keeps its old contents.
    out = std::move(catalog);
    return true;
}

bool HeroCatalog::Load(const std::string& path, HeroCatalog& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    // `path` doubles as the source name in Parse's messages. If the read gave no text, && stops
    // before `*text` is dereferenced.
    return text && Parse(*text, path, out, error);
}

// Splits the heroes into five parallel lists. Each pass adds one value to every list, so index i
// means heroes[i] in all of them; a new list must be filled in the same loop.
BulletTables HeroCatalog::bulletTables() const {
    BulletTables t;
    for (const HeroEntry& h : heroes) {
        t.damages.push_back(h.damage);
        t.radius.push_back(h.radius);
        t.speed.push_back(h.speed);
        t.gravity.push_back(h.gravity);
        t.correction.push_back(h.correction);
    }
    return t;
}

// Keeps the order of `heroes`, so an index here matches the same index in bulletTables().
std::vector<PlayerHeroData> HeroCatalog::heroData() const {
    std::vector<PlayerHeroData> out;
    for (const HeroEntry& h : heroes) out.push_back(h.data);
    return out;
}

}  // namespace hf
