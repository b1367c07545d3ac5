/*
 * Turns JSON text into a checked set of skill numbers, all or nothing. Load reads the text and
 * hands it to Parse, which fills a local copy through two Readers, one for the root object and one
 * for toxicBag, and moves it out once both have passed. A Reader remembers its first failure, so
 * fields can be read in a row without a test after each.
 */
#include "game/skills/SkillTuning.h"

#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

// Reads fields of one JSON object. It holds references to the object and the error text, so both
// must outlive it.
class Reader {
public:
    Reader(const Json& object, std::string path, std::string& error) : object_(object), path_(std::move(path)), error_(error) {}
    bool ok() const { return ok_; }

    void Number(const char* field, float min, float max, float& out) {
        const Json* v = Find(field);
        if (!v) return;
        // Both limits are allowed values, and whole numbers such as 5 are accepted too.
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            Fail(std::string(field) + " must be a number from " + Text(min) + " to " + Text(max) + ", found " + v->dump());
            return;
        }
        out = v->get<float>();
    }
    void Integer(const char* field, int min, int max, int& out) {
        const Json* v = Find(field);
        if (!v) return;
        // A value written as 3.0 is refused, as it is not an integer in JSON terms. Comparing in
        // 64 bits keeps 4294967297 from narrowing to 1 and passing.
        if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
            Fail(std::string(field) + " must be an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                 ", found " + v->dump());
            return;
        }
        out = v->get<int>();
    }
    void Tag(const char* field, std::string& out) {
        const Json* v = Find(field);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().empty()) {
            Fail(std::string(field) + " must be a non-empty text");
            return;
        }
        out = v->get<std::string>();
    }
    const Json* Object(const char* field) {
        const Json* v = Find(field);
        if (v && !v->is_object()) {
            Fail(std::string(field) + " must be an object");
            return nullptr;
        }
        return v;
    }

private:
    // Shortens a limit for messages: 0.5 goes from "0.500000" to "0.5", and 1000 from
    // "1000.000000" to "1000." to "1000". The dot stops the loop before it reaches the zeros of
    // the whole part.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const Json* Find(const char* field) {
        // After a failure every later read does nothing, so the first message is the one reported.
        if (!ok_) return nullptr;
        const auto it = object_.find(field);
        if (it == object_.end()) {
            // A missing field is an error, so the defaults in the structs never fill a gap in a
            // file.
            Fail(std::string(field) + " is missing");
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& why) {
        ok_ = false;
        error_ = path_ + why;
    }

    const Json& object_;
    std::string path_;
    std::string& error_;
    bool ok_ = true;
};

}  // namespace

bool SkillTuning::Parse(const std::string& text, const std::string& source, SkillTuning& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    SkillTuning t;
    Reader r(*root, source + ": ", error);
    r.Number("leoExtraDamage", 0.0f, 1000.0f, t.leoExtraDamage);
    r.Number("leoSprint", 1.0f, 5.0f, t.leoSprint);
    r.Number("plaguePoison", 0.0f, 1000.0f, t.plaguePoison);
    const Json* bag = r.Object("toxicBag");
    // Guards the dereference below: Object returns null only when the reader has failed.
    if (!r.ok()) return false;
    Reader b(*bag, source + ": toxicBag.", error);
    b.Tag("redTeamTag", t.bag.redTeamTag);
    b.Tag("blueTeamTag", t.bag.blueTeamTag);
    b.Number("damage", 0.0f, 1000.0f, t.bag.damage);
    b.Number("gasSeconds", 0.5f, 60.0f, t.bag.gasSeconds);
    b.Number("cloudRadius", 0.5f, 20.0f, t.bag.cloudRadius);
    b.Number("force", 0.5f, 100.0f, t.bag.force);
    b.Integer("botHero", -1, 64, t.bag.botHero);
    b.Number("botThrowRange", 1.0f, 200.0f, t.bag.botThrowRange);
    b.Number("botCooldown", 0.0f, 600.0f, t.bag.botCooldown);
    if (!b.ok()) return false;
    // `out` is written here alone, so a refused text leaves the caller's values as they were.
    out = std::move(t);
    return true;
}

bool SkillTuning::Load(const std::string& path, SkillTuning& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

}  // namespace hf
