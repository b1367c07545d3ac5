#include "scenes/MapLayout.h"

#include <cmath>

#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

// Reads one layout; the first bad field stops it with `error` naming the field.
class Reader {
public:
    Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

    bool Fail(const std::string& field, const std::string& what) {
        error_ = source_ + ": " + field + " " + what;
        return false;
    }

    bool Number(const Json& o, const char* key, const std::string& field, float& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>())) return Fail(field + "." + key, "must be a number");
        out = it->get<float>();
        return true;
    }

    bool String(const Json& o, const char* key, const std::string& field, std::string& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string()) return Fail(field + "." + key, "must be a string");
        out = it->get<std::string>();
        return true;
    }

    bool Vector(const Json& v, const std::string& field, float* out, size_t n) {
        if (!v.is_array() || v.size() != n) return Fail(field, "must be a list of " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
                return Fail(field, "must be a list of " + std::to_string(n) + " numbers");
            }
            out[i] = v[i].get<float>();
        }
        return true;
    }

    bool Vec3Field(const Json& o, const char* key, const std::string& field, Vector3& out) {
        const auto it = o.find(key);
        if (it == o.end()) return true;
        return Vector(*it, field + "." + key, &out.x, 3);
    }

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
            {"grass", ProceduralTexture::Grass}, {"noise", ProceduralTexture::Noise}};
        for (const auto& [name, tex] : kNames) {
            if (text == name) {
                out = tex;
                return true;
            }
        }
        return Fail(field + "." + key, "must be one of none, checker, grass, noise");
    }

    bool Box(const Json& o, const std::string& field, MapBox& box) {
        if (!o.is_object()) return Fail(field, "must be an object");
        if (!String(o, "name", field, box.name) || !String(o, "tag", field, box.tag) ||
            !String(o, "layer", field, box.layer) || !Vec3Field(o, "position", field, box.position) ||
            !Vec3Field(o, "size", field, box.size) || !Number(o, "yaw", field, box.yaw) ||
            !Number(o, "pitch", field, box.pitch) || !ColorField(o, "color", field, box.color) ||
            !TextureField(o, "texture", field, box.texture)) {
            return false;
        }
        if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) {
            return Fail(field + ".size", "must be three positive numbers");
        }
        return true;
    }

    bool Floor(const Json& root, MapLayout& m) {
        const auto it = root.find("floor");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("floor", "must be an object");
        const auto size = it->find("size");
        if (size != it->end()) {
            if (!Vector(*size, "floor.size", &m.floorSize.x, 2)) return false;
            if (m.floorSize.x <= 0.0f || m.floorSize.y <= 0.0f) return Fail("floor.size", "must be two positive numbers");
        }
        return ColorField(*it, "color", "floor", m.floorColor) &&
               TextureField(*it, "texture", "floor", m.floorTexture) && Number(*it, "tiles", "floor", m.floorTiles);
    }

    bool Sun(const Json& root, MapLayout& m) {
        const auto it = root.find("sun");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("sun", "must be an object");
        return Number(*it, "pitch", "sun", m.sunPitch) && Number(*it, "yaw", "sun", m.sunYaw) &&
               Number(*it, "intensity", "sun", m.sunIntensity);
    }

    bool Boxes(const Json& root, MapLayout& m) {
        const auto it = root.find("boxes");
        if (it == root.end() || !it->is_array()) return Fail("boxes", "must be a list of boxes");
        for (size_t i = 0; i < it->size(); ++i) {
            MapBox box;
            if (!Box((*it)[i], "boxes[" + std::to_string(i) + "]", box)) return false;
            if (box.name.empty()) box.name = "Box " + std::to_string(i);
            m.boxes.push_back(std::move(box));
        }
        return true;
    }

    bool Points(const Json& root, MapLayout& m) {
        const auto it = root.find("points");
        if (it == root.end() || !it->is_object()) return Fail("points", "must be an object of named point lists");
        for (const auto& [set, list] : it->items()) {
            const std::string field = "points." + set;
            if (!list.is_array()) return Fail(field, "must be a list of points");
            std::vector<Vector3>& out = m.points[set];
            for (size_t i = 0; i < list.size(); ++i) {
                Vector3 p{0.0f};
                if (!Vector(list[i], field + "[" + std::to_string(i) + "]", &p.x, 3)) return false;
                out.push_back(p);
            }
        }
        return true;
    }

    // A number that must lie in [lo, hi] when present.
    bool Bounded(const Json& o, const char* key, const std::string& field, float lo, float hi, float& out) {
        float v = out;
        if (!Number(o, key, field, v)) return false;
        if (v < lo || v > hi) {
            return Fail(field + "." + key, "must lie between " + Whole(lo) + " and " + Whole(hi));
        }
        out = v;
        return true;
    }

    bool PositiveSize(const Json& o, const std::string& field, Vector3& size) {
        if (!Vec3Field(o, "size", field, size)) return false;
        if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) return Fail(field + ".size", "must be three positive numbers");
        return true;
    }

    // Runs `one` on every entry of the optional list `key`.
    template <class T, class F>
    bool List(const Json& root, const char* key, std::vector<T>& out, F one) {
        const auto it = root.find(key);
        if (it == root.end()) return true;
        if (!it->is_array()) return Fail(key, "must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) return Fail(field, "must be an object");
            T item;
            if (!one((*it)[i], field, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    bool Grass(const Json& root, MapLayout& m) {
        return List(root, "grass", m.grass, [this](const Json& o, const std::string& f, MapGrass& g) {
            return Vec3Field(o, "position", f, g.position) && PositiveSize(o, f, g.size) && ColorField(o, "color", f, g.color);
        });
    }

    bool Medkits(const Json& root, MapLayout& m) {
        return List(root, "medkits", m.medkits, [this](const Json& o, const std::string& f, MapMedkit& k) {
            std::string team = "Blue";
            if (!Vec3Field(o, "position", f, k.position) || !PositiveSize(o, f, k.size) || !String(o, "team", f, team) ||
                !Bounded(o, "time", f, 1.0f, 3600.0f, k.time)) {
                return false;
            }
            if (team != "Red" && team != "Blue") return Fail(f + ".team", "must be \"Red\" or \"Blue\"");
            k.redTeam = team == "Red";
            return true;
        });
    }

    bool Pickups(const Json& root, MapLayout& m) {
        return List(root, "pickups", m.pickups, [this](const Json& o, const std::string& f, MapPickup& p) {
            float time = static_cast<float>(p.time);
            if (!Vec3Field(o, "position", f, p.position) || !Bounded(o, "time", f, 1.0f, 3600.0f, time)) return false;
            p.time = static_cast<int>(time);
            const auto kinds = o.find("kinds");
            if (kinds == o.end() || !kinds->is_array() || kinds->empty()) return Fail(f + ".kinds", "must be a list of kinds");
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
        m.zone.present = true;
        return Vec3Field(*it, "position", "zone", m.zone.position) && PositiveSize(*it, "zone", m.zone.size);
    }

    bool Track(const Json& root, MapLayout& m) {
        const auto it = root.find("track");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("track", "must be an object");
        m.track.present = true;
        return Vec3Field(*it, "start", "track", m.track.start) && Bounded(*it, "length", "track", 2.0f, 1000.0f, m.track.length);
    }

    bool Features(const Json& root, MapLayout& m) {
        return Grass(root, m) && Medkits(root, m) && Pickups(root, m) && Zone(root, m) && Track(root, m) &&
               Bounded(root, "countdown", "map", 10.0f, 3600.0f, m.countdown);
    }

private:
    static std::string Whole(float v) { return std::to_string(static_cast<long long>(v)); }

    const std::string& source_;
    std::string& error_;
};

}  // namespace

const std::vector<Vector3>& MapLayout::Points(const std::string& set) const {
    static const std::vector<Vector3> kNone;
    const auto it = points.find(set);
    return it == points.end() ? kNone : it->second;
}

bool MapLayout::Parse(const std::string& text, const std::string& source, MapLayout& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    Reader r(source, error);
    MapLayout m;
    if (!r.String(*root, "name", "map", m.name) || !r.Floor(*root, m) || !r.Sun(*root, m) || !r.Boxes(*root, m) ||
        !r.Points(*root, m) || !r.Features(*root, m)) {
        return false;
    }
    out = std::move(m);
    return true;
}

bool MapLayout::Load(const std::string& path, MapLayout& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

}  // namespace hf
