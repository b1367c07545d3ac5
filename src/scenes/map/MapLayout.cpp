/*
 * Turns the JSON text of a map into a MapLayout, checking types, ranges and list lengths on the
 * way. Load reads the text and hands it to Parse, which runs the Reader's section methods in turn
 * on a local layout that starts with the defaults of MapLayout.h. The methods share the source
 * name and the error string, pass over absent optional keys and stop the chain at the first bad
 * field. The caller's layout is assigned after the last section has passed.
 */
#include "scenes/map/MapLayout.h"

#include <cmath>

#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"
#include "scenes/map/MapMaterials.h"
#include "scenes/map/MapProps.h"

namespace hf {
namespace {

using Bounds = ContentFile::Bounds;

// Limits of every numeric field, in metres and degrees. A map fits in two kilometres around its
// centre: the navigation grid and the physics of larger worlds lose their precision and their
// memory grows with the area.
constexpr Bounds kPosition{-1000.0, 1000.0};
// The lower bound is above zero, so a size read with it is positive already; PositiveSize relies
// on this and makes no check of its own.
constexpr Bounds kBoxSize{0.01, 1000.0};
constexpr Bounds kFloorSize{1.0, 1000.0};
constexpr Bounds kAngle{-360.0, 360.0};
constexpr Bounds kTiles{0.01, 10000.0};    // texture repeats across the floor
constexpr Bounds kIntensity{0.0, 10.0};    // sunlight
constexpr Bounds kShare{0.0, 1.0};         // cloud cover
constexpr Bounds kFog{0.0, 10000.0};       // fog distances
constexpr Bounds kOpening{0.0, 1000.0};    // a wall opening's width, height and sill
constexpr Bounds kFeatureTime{1.0, 3600.0};  // seconds a medkit heals, between two pickups
constexpr Bounds kRoadLength{2.0, 1000.0};   // the payload's road from its start to either end
constexpr Bounds kCountdown{10.0, 3600.0};   // seconds of the deathmatch and payload clocks

using Count = ContentFile::Count;

// Limits of every list. Each entry becomes objects, colliders and navigation geometry in every
// match on the map, so the counts stay well above what a map needs and far below what exhausts
// memory. A point set holds a spawn point for each of the at most 1000 bots and one kept free.
constexpr Count kBoxes{0, 2000};
constexpr Count kPointSets{0, 64};
constexpr Count kPointsInASet{0, 1024};
constexpr Count kGrass{0, 256};
constexpr Count kMedkits{0, 64};
constexpr Count kPickups{0, 64};
constexpr Count kPickupKinds{1, 8};

// Reads one layout; the first bad field stops it with `error` naming the field.
class Reader {
public:
    // Both references are kept, not copied, so the source name and the error string must outlive
    // the reader. Parse ensures this by keeping its reader local.
    Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

    bool Fail(const std::string& field, const std::string& what) {
        error_ = source_ + ": " + field + " " + what;
        return false;
    }

    // An absent key returns true and leaves the output untouched, which is how the defaults of
    // MapLayout.h survive. A refused value supplies its own reason through why.
    bool Number(const Json& o, const char* key, const std::string& field, Bounds bounds, float& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        std::string why;
        if (!ContentFile::Number(*it, bounds, out, why)) return Fail(field + "." + key, why);
        return true;
    }

    bool String(const Json& o, const char* key, const std::string& field, std::string& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string()) return Fail(field + "." + key, "must be a string");
        out = it->get<std::string>();
        return true;
    }

    bool Counted(const Json& v, const std::string& field, Count count, const char* what) {
        std::string why;
        return ContentFile::List(v, count, what, why) || Fail(field, why);
    }

    // Reads exactly n numbers into consecutive floats, so callers pass the address of x and rely
    // on y and z following it in memory. Values are written as they are read: a bad third number
    // leaves the first two changed, which the caller of Parse does not see because the local
    // layout is dropped.
    bool Vector(const Json& v, const std::string& field, Bounds bounds, float* out, size_t n) {
        const std::string list = "must be a list of " + std::to_string(n) + " numbers " + ContentFile::Range(bounds);
        if (!v.is_array() || v.size() != n) return Fail(field, list);
        for (size_t i = 0; i < n; ++i) {
            std::string why;
            if (!ContentFile::Number(v[i], bounds, out[i], why)) return Fail(field, list + ", found " + v.dump());
        }
        return true;
    }

    bool Vec3Field(const Json& o, const char* key, const std::string& field, Bounds bounds, Vector3& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        return Vector(*it, field + "." + key, bounds, &out.x, 3);
    }

    // The text stays empty when the key is absent, so the one empty test keeps the default colour
    // for a missing key and for an empty string.
    bool ColorField(const Json& o, const char* key, const std::string& field, Color& out) {
        std::string text;
        if (!String(o, key, field, text)) return false;
        if (text.empty()) return true;
        const auto c = Color::FromHex(text);
        if (!c) return Fail(field + "." + key, "must be a colour like \"#8fa37f\"");
        out = *c;
        return true;
    }

    bool TextureField(const Json& o, const char* key, const std::string& field, ProceduralTexture& out) {
        std::string text;
        if (!String(o, key, field, text)) return false;
        if (text.empty()) return true;
        static const std::pair<const char*, ProceduralTexture> kNames[] = {
            {"none", ProceduralTexture::None}, {"checker", ProceduralTexture::Checker},
            {"grass", ProceduralTexture::Grass}, {"noise", ProceduralTexture::Noise},
            {"concrete", ProceduralTexture::Concrete}, {"metal", ProceduralTexture::Metal},
            {"wood", ProceduralTexture::Wood}, {"sand", ProceduralTexture::Sand}};
        for (const auto& [name, tex] : kNames) {
            if (text == name) {
                out = tex;
                return true;
            }
        }
        // This message repeats the names of kNames by hand, so a name added to the table has to be
        // added here too.
        return Fail(field + "." + key, "must be one of none, checker, grass, noise, concrete, metal, wood, sand");
    }

    // An empty name passes because it means no material, which is also the default of a box or
    // floor. A name missing from the table fails here, so a later lookup of a parsed, non-empty
    // material finds its row.
    bool MaterialField(const Json& o, const std::string& field, std::string& out) {
        if (!String(o, "material", field, out)) return false;
        if (out.empty() || MapMaterials::Find(out)) return true;
        return Fail(field + ".material", "must be one of " + MapMaterials::Names());
    }

    // An empty name gets no pass here, unlike a material. A box without the key is checked with
    // its default "block", which is in the table of kinds.
    bool KindField(const Json& o, const std::string& field, std::string& out) {
        if (!String(o, "kind", field, out)) return false;
        if (MapProps::Known(out)) return true;
        return Fail(field + ".kind", "must be one of " + MapProps::Names());
    }

    // The box's look: material, tint, older texture, kind and its opening.
    bool Look(const Json& o, const std::string& field, MapBox& box) {
        // Records that the key was there, because once stored a given colour equal to the default
        // looks the same as none.
        box.colorGiven = o.contains("color");
        if (!ColorField(o, "color", field, box.color) || !TextureField(o, "texture", field, box.texture) ||
            !MaterialField(o, field, box.material) || !KindField(o, field, box.kind) ||
            !Vec3Field(o, "opening", field, kOpening, box.opening)) {
            return false;
        }
        // Runs for boxes of every kind: one without an opening holds the default 1.6, 2.2, 0 and
        // passes. An opening of [2, 0, 1] lies within kOpening but fails here for its height.
        if (box.opening.x <= 0.0f || box.opening.y <= 0.0f || box.opening.z < 0.0f) {
            return Fail(field + ".opening", "must be a positive width and height and a sill of 0 or more");
        }
        return true;
    }

    bool Sky(const Json& root, MapLayout& m) {
        const auto it = root.find("sky");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("sky", "must be an object");
        if (!ColorField(*it, "zenith", "sky", m.sky.zenith) || !ColorField(*it, "horizon", "sky", m.sky.horizon) ||
            !Number(*it, "clouds", "sky", kShare, m.sky.clouds)) {
            return false;
        }
        if (const auto fog = it->find("fog"); fog != it->end()) {
            // The two distances go through a local pair and are copied back after the checks, so
            // they change together. [35, 35] fails because the end must lie beyond the start.
            float range[2] = {m.sky.fogStart, m.sky.fogEnd};
            if (!Vector(*fog, "sky.fog", kFog, range, 2)) return false;
            if (range[0] < 0.0f || range[1] <= range[0]) return Fail("sky.fog", "must be a start and a farther end");
            m.sky.fogStart = range[0];
            m.sky.fogEnd = range[1];
        }
        return true;
    }

    bool Box(const Json& o, const std::string& field, MapBox& box) {
        if (!o.is_object()) return Fail(field, "must be an object");
        if (!String(o, "name", field, box.name) || !String(o, "tag", field, box.tag) ||
            !String(o, "layer", field, box.layer) || !Vec3Field(o, "position", field, kPosition, box.position) ||
            !Vec3Field(o, "size", field, kBoxSize, box.size) || !Number(o, "yaw", field, kAngle, box.yaw) ||
            !Number(o, "pitch", field, kAngle, box.pitch) || !Look(o, field, box)) {
            return false;
        }
        return true;
    }

    bool Floor(const Json& root, MapLayout& m) {
        const auto it = root.find("floor");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("floor", "must be an object");
        const auto size = it->find("size");
        if (size != it->end() && !Vector(*size, "floor.size", kFloorSize, &m.floorSize.x, 2)) return false;
        m.floorColorGiven = it->contains("color");
        return ColorField(*it, "color", "floor", m.floorColor) &&
               TextureField(*it, "texture", "floor", m.floorTexture) &&
               Number(*it, "tiles", "floor", kTiles, m.floorTiles) && MaterialField(*it, "floor", m.floorMaterial);
    }

    bool Sun(const Json& root, MapLayout& m) {
        const auto it = root.find("sun");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("sun", "must be an object");
        return Number(*it, "pitch", "sun", kAngle, m.sunPitch) && Number(*it, "yaw", "sun", kAngle, m.sunYaw) &&
               Number(*it, "intensity", "sun", kIntensity, m.sunIntensity);
    }

    bool Boxes(const Json& root, MapLayout& m) {
        const auto it = root.find("boxes");
        // The boxes are required, though their list may be empty; a missing key and a value that
        // is no list give the same reason.
        if (it == root.end() || !it->is_array()) return Fail("boxes", "must be a list of boxes");
        if (!Counted(*it, "boxes", kBoxes, "boxes")) return false;
        for (size_t i = 0; i < it->size(); ++i) {
            MapBox box;
            if (!Box((*it)[i], "boxes[" + std::to_string(i) + "]", box)) return false;
            if (box.name.empty()) box.name = "Box " + std::to_string(i);
            m.boxes.push_back(std::move(box));
        }
        return true;
    }

    bool Bots(const Json& root, MapLayout& m) {
        const auto it = root.find("bots");
        if (it == root.end()) return true;
        // The type is tested first, so 10.0 and "10" fail before get is called. Reading a long
        // long keeps a value such as 5000000000 from being cut to an int before the range is
        // compared.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000) {
            return Fail("bots", "must be a whole number from 1 to 1000");
        }
        m.bots = it->get<int>();
        return true;
    }

    bool Points(const Json& root, MapLayout& m) {
        const auto it = root.find("points");
        if (it == root.end() || !it->is_object()) return Fail("points", "must be an object of named point lists");
        if (it->size() > kPointSets.max) {
            return Fail("points", "must hold at most " + std::to_string(kPointSets.max) + " point lists, found " +
                                      std::to_string(it->size()));
        }
        for (const auto& [set, list] : it->items()) {
            const std::string field = "points." + set;
            if (!list.is_array()) return Fail(field, "must be a list of points");
            if (!Counted(list, field, kPointsInASet, "points")) return false;
            // The set is created even when its list is empty. Points then returns an empty list
            // for it, just as for an unknown name, so callers cannot tell the two apart.
            std::vector<Vector3>& out = m.points[set];
            for (size_t i = 0; i < list.size(); ++i) {
                Vector3 p{0.0f};
                if (!Vector(list[i], field + "[" + std::to_string(i) + "]", kPosition, &p.x, 3)) return false;
                out.push_back(p);
            }
        }
        return true;
    }

    bool PositiveSize(const Json& o, const std::string& field, Vector3& size) {
        return Vec3Field(o, "size", field, kBoxSize, size);
    }

    // Runs `one` on every entry of the optional list `key`.
    template <class T, class F>
    bool List(const Json& root, const char* key, Count count, std::vector<T>& out, F one) {
        const auto it = root.find(key);
        if (it == root.end()) return true;
        if (!it->is_array()) return Fail(key, "must be a list");
        if (!Counted(*it, key, count, "entries")) return false;
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) return Fail(field, "must be an object");
            // A fresh item for each entry carries the defaults of its type, so a field missing in
            // one entry does not pick up the value of the entry before.
            T item;
            if (!one((*it)[i], field, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    bool Grass(const Json& root, MapLayout& m) {
        return List(root, "grass", kGrass, m.grass, [this](const Json& o, const std::string& f, MapGrass& g) {
            return Vec3Field(o, "position", f, kPosition, g.position) && PositiveSize(o, f, g.size) && ColorField(o, "color", f, g.color);
        });
    }

    bool Medkits(const Json& root, MapLayout& m) {
        return List(root, "medkits", kMedkits, m.medkits, [this](const Json& o, const std::string& f, MapMedkit& k) {
            // The text starts as "Blue" to match the default of redTeam, so an absent key passes
            // the check below. Case counts: "red" fails.
            std::string team = "Blue";
            if (!Vec3Field(o, "position", f, kPosition, k.position) || !PositiveSize(o, f, k.size) || !String(o, "team", f, team) ||
                !Number(o, "time", f, kFeatureTime, k.time)) {
                return false;
            }
            if (team != "Red" && team != "Blue") return Fail(f + ".team", "must be \"Red\" or \"Blue\"");
            k.redTeam = team == "Red";
            return true;
        });
    }

    bool Pickups(const Json& root, MapLayout& m) {
        return List(root, "pickups", kPickups, m.pickups, [this](const Json& o, const std::string& f, MapPickup& p) {
            // The layout keeps an int but Number writes a float, so the time goes through a local
            // that starts with the default. The cast cuts the fraction off: 20.9 becomes 20, and
            // the lower bound of 1 keeps the result at 1 or more.
            float time = static_cast<float>(p.time);
            if (!Vec3Field(o, "position", f, kPosition, p.position) || !Number(o, "time", f, kFeatureTime, time)) return false;
            p.time = static_cast<int>(time);
            const auto kinds = o.find("kinds");
            // The kinds have no default, so a pickup without them fails. Order and repeats are
            // kept, because the place of a kind in the list matters to the spawner.
            if (kinds == o.end() || !kinds->is_array() || kinds->empty()) return Fail(f + ".kinds", "must be a list of kinds");
            if (!Counted(*kinds, f + ".kinds", kPickupKinds, "kinds")) return false;
            for (const Json& k : *kinds) {
                if (!k.is_string() || (k != "health" && k != "shield")) return Fail(f + ".kinds", "must hold \"health\" or \"shield\"");
                p.kinds.push_back(k.get<std::string>());
            }
            return true;
        });
    }

    bool Zone(const Json& root, MapLayout& m) {
        const auto it = root.find("zone");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("zone", "must be an object");
        // The section itself switches the zone on: an empty object gives a zone of 8 by 3 by 8 at
        // the origin.
        m.zone.present = true;
        return Vec3Field(*it, "position", "zone", kPosition, m.zone.position) && PositiveSize(*it, "zone", m.zone.size);
    }

    bool Track(const Json& root, MapLayout& m) {
        const auto it = root.find("track");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("track", "must be an object");
        m.track.present = true;
        return Vec3Field(*it, "start", "track", kPosition, m.track.start) && Number(*it, "length", "track", kRoadLength, m.track.length);
    }

    bool Features(const Json& root, MapLayout& m) {
        return Grass(root, m) && Medkits(root, m) && Pickups(root, m) && Zone(root, m) && Track(root, m) &&
               Number(root, "countdown", "map", kCountdown, m.countdown);
    }

private:
    const std::string& source_;
    std::string& error_;
};

}  // namespace

// The result refers into the layout, so it must not be used after the layout is gone or its points
// are replaced. An unknown name gives one shared static empty list, which lets callers loop
// without a test.
const std::vector<Vector3>& MapLayout::Points(const std::string& set) const {
    static const std::vector<Vector3> kNone;
    const auto it = points.find(set);
    return it == points.end() ? kNone : it->second;
}

// Sections are checked in the order of this chain, not of the text: when a box and the sun are
// both bad, the sun is reported. No step looks for unknown keys, so a misspelt optional key keeps
// its default without a message.
bool MapLayout::Parse(const std::string& text, const std::string& source, MapLayout& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    Reader r(source, error);
    MapLayout m;
    if (!r.String(*root, "name", "map", m.name) || !r.Floor(*root, m) || !r.Sun(*root, m) || !r.Sky(*root, m) ||
        !r.Boxes(*root, m) || !r.Points(*root, m) || !r.Bots(*root, m) || !r.Features(*root, m)) {
        return false;
    }
    out = std::move(m);
    return true;
}

// The path doubles as the source name in messages, and the && keeps Parse from running on a text
// that could not be read.
bool MapLayout::Load(const std::string& path, MapLayout& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

}  // namespace hf
