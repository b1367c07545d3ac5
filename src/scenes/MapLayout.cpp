/*
 * Reads map layouts from JSON text and checks every value before a scene is built from it. Load
 * fetches the text and hands it to Parse, which runs a Reader over each section of the root object
 * and fills a fresh MapLayout. The Reader's methods return false at the first bad field, with the
 * reason already written, and the chains of || and && pass that result straight up. A missing
 * optional key counts as success and leaves the default from the struct in place.
 */
#include "scenes/MapLayout.h"

#include <cmath>

#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

using Bounds = ContentFile::Bounds;

// Limits of every numeric field, in metres and degrees. A map fits in two kilometres around its
// centre: the navigation grid and the physics of larger worlds lose their precision and their
// memory grows with the area.
constexpr Bounds kPosition{-1000.0, 1000.0};
// The lower bound is above zero, so no box can be flat or inside out.
constexpr Bounds kBoxSize{0.01, 1000.0};
// At least 1 unit a side, which also keeps MapBuilder from dividing by a zero floor width.
constexpr Bounds kFloorSize{1.0, 1000.0};
constexpr Bounds kAngle{-360.0, 360.0};
constexpr Bounds kTiles{0.01, 10000.0};    // texture repeats across the floor
constexpr Bounds kIntensity{0.0, 10.0};    // sunlight

// Reads one layout; the first bad field stops it with `error` naming the field.
class Reader {
public:
    Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

    // Returns false in every case, so a reader can report and stop in a single return statement.
    bool Fail(const std::string& field, const std::string& what) {
        error_ = source_ + ": " + field + " " + what;
        return false;
    }

    // A missing key is not an error: the method returns true and does not touch the output, which
    // keeps its default. The other keyed readers follow the same rule.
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

    // Requires exactly n entries and writes them one by one from `out` on. A bad third number
    // leaves the first two already written, which is why Parse works on a layout of its own and
    // drops it on failure.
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
        // Passing the address of x relies on x, y and z being three floats in a row; the floor
        // size and the points do the same.
        return Vector(*it, field + "." + key, bounds, &out.x, 3);
    }

    bool ColorField(const Json& o, const char* key, const std::string& field, Color& out) {
        std::string text;
        if (!String(o, key, field, text)) return false;
        // An empty text covers both a missing key and an empty string, and either way the default
        // colour stays.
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
        // Names match exactly, including case. A name added here also belongs in the message
        // below, which is written out by hand.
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
        // Reads stop at the first failure, so a box with several bad fields reports only the
        // earliest in this order. Keys that are not read here are ignored without a message.
        if (!String(o, "name", field, box.name) || !String(o, "tag", field, box.tag) ||
            !String(o, "layer", field, box.layer) || !Vec3Field(o, "position", field, kPosition, box.position) ||
            !Vec3Field(o, "size", field, kBoxSize, box.size) || !Number(o, "yaw", field, kAngle, box.yaw) ||
            !Number(o, "pitch", field, kAngle, box.pitch) || !ColorField(o, "color", field, box.color) ||
            !TextureField(o, "texture", field, box.texture)) {
            return false;
        }
        return true;
    }

    bool Floor(const Json& root, MapLayout& m) {
        const auto it = root.find("floor");
        if (it == root.end()) return true;
        if (!it->is_object()) return Fail("floor", "must be an object");
        const auto size = it->find("size");
        // The size is optional even inside a floor object, so it is looked up here before Vector,
        // which has no notion of a missing key.
        if (size != it->end() && !Vector(*size, "floor.size", kFloorSize, &m.floorSize.x, 2)) return false;
        return ColorField(*it, "color", "floor", m.floorColor) &&
               TextureField(*it, "texture", "floor", m.floorTexture) &&
               Number(*it, "tiles", "floor", kTiles, m.floorTiles);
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
        // Unlike the floor and the sun, this key must be present, but an empty list is accepted.
        if (it == root.end() || !it->is_array()) return Fail("boxes", "must be a list of boxes");
        for (size_t i = 0; i < it->size(); ++i) {
            MapBox box;
            if (!Box((*it)[i], "boxes[" + std::to_string(i) + "]", box)) return false;
            // Gives unnamed boxes a name from their place in the list, counted from 0, so that
            // later log lines can tell them apart.
            if (box.name.empty()) box.name = "Box " + std::to_string(i);
            m.boxes.push_back(std::move(box));
        }
        return true;
    }

    bool Bots(const Json& root, MapLayout& m) {
        const auto it = root.find("bots");
        if (it == root.end()) return true;
        // The range is checked as a long long before the value is narrowed to int, so 5000000000
        // is refused instead of wrapping. A number written as 10.0 is not an integer to the JSON
        // library and is refused too.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000) {
            return Fail("bots", "must be a whole number from 1 to 1000");
        }
        m.bots = it->get<int>();
        return true;
    }

    bool Points(const Json& root, MapLayout& m) {
        const auto it = root.find("points");
        if (it == root.end() || !it->is_object()) return Fail("points", "must be an object of named point lists");
        for (const auto& [set, list] : it->items()) {
            const std::string field = "points." + set;
            if (!list.is_array()) return Fail(field, "must be a list of points");
            // Indexing the map creates the set even when its list is empty, and the points keep
            // their file order.
            std::vector<Vector3>& out = m.points[set];
            for (size_t i = 0; i < list.size(); ++i) {
                Vector3 p{0.0f};
                if (!Vector(list[i], field + "[" + std::to_string(i) + "]", kPosition, &p.x, 3)) return false;
                out.push_back(p);
            }
        }
        return true;
    }

private:
    // Both are references: the source name and the error string must outlive the Reader, and
    // reasons go straight into the caller's string.
    const std::string& source_;
    std::string& error_;
};

}  // namespace

const std::vector<Vector3>& MapLayout::Points(const std::string& set) const {
    // Shared by all failed lookups, so the returned reference never points at a temporary.
    static const std::vector<Vector3> kNone;
    const auto it = points.find(set);
    return it == points.end() ? kNone : it->second;
}

// Everything is read into a local layout and moved to `out` only after the last section succeeds,
// so a caller can keep using its previous layout when this returns false.
bool MapLayout::Parse(const std::string& text, const std::string& source, MapLayout& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    Reader r(source, error);
    MapLayout m;
    if (!r.String(*root, "name", "map", m.name) || !r.Floor(*root, m) || !r.Sun(*root, m) || !r.Boxes(*root, m) ||
        !r.Points(*root, m) || !r.Bots(*root, m)) {
        return false;
    }
    out = std::move(m);
    return true;
}

// The path also serves as the source name in messages. When the file cannot be read, Parse is not
// run and the error is the one from ReadText.
bool MapLayout::Load(const std::string& path, MapLayout& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

}  // namespace hf
