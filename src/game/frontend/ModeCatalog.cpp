/*
 * Turns the JSON text of the mode list into a ModeCatalog, checking each field as it is read. Load
 * fetches the file's text and hands it to Parse, which builds a fresh catalog entry by entry and
 * moves it into `out` only after the last check, so a refused file leaves the caller's catalog as
 * it was. The helpers stop at the first problem, return false and leave a message in `error` that
 * starts with the source.
 */
#include "game/frontend/ModeCatalog.h"

#include "platform/storage/ContentFile.h"

namespace hf {
namespace {

// A missing optional field returns true and leaves `out` as it was. A field that is present must
// be a non-empty string even when optional, so an empty scene text is refused rather than taken as
// absent.
bool Text(const Json& o, const char* field, bool required, std::string& out, const std::string& path,
          std::string& error) {
    const auto it = o.find(field);
    if (it == o.end()) {
        if (required) error = path + field + " is missing";
        return !required;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        error = path + field + " must be a non-empty text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ParseMode(const Json& o, const std::string& path, bool randomButton, ModeEntry& m, std::string& error) {
    if (!o.is_object()) {
        error = path + " must be an object";
        return false;
    }
    const std::string p = path + ".";
    if (!Text(o, "name", true, m.name, p, error) || !Text(o, "description", true, m.description, p, error) ||
        !Text(o, "map", true, m.map, p, error) || !Text(o, "players", true, m.players, p, error)) {
        return false;
    }
    // An absent `locked` keeps the default false, which makes the entry playable and its scene
    // compulsory.
    if (const auto it = o.find("locked"); it != o.end()) {
        if (!it->is_boolean()) {
            error = p + "locked must be true or false";
            return false;
        }
        m.locked = it->get<bool>();
    }
    if (const auto it = o.find("unlockLevel"); it != o.end()) {
        // The integer test comes first, so the range test never sees a text or a fraction such as
        // 2.5, and the limit of 200 keeps the cast to int lossless.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 200) {
            error = p + "unlockLevel must be a whole number from 0 to 200";
            return false;
        }
        m.unlockLevel = static_cast<int>(it->get<int64_t>());
    }
    // Depends on `locked` having been read above. Only a playable mode must name a scene.
    const bool playable = !randomButton && !m.locked;
    if (!Text(o, "scene", playable, m.scene, p, error)) return false;
    // Text leaves m.scene empty when the field is absent, so a non-empty scene here was given in
    // the file.
    if (!playable && !m.scene.empty()) {
        error = p + "scene: " + (randomButton ? "the random button" : "a locked mode") + " has no scene";
        return false;
    }
    return true;
}

bool ParseLoadTimes(const Json& root, const std::string& source, Vector2& out, std::string& error) {
    const auto it = root.find("loadTimes");
    if (it == root.end()) return true;
    // The order of the tests matters: the size is known before an element is indexed, and both
    // types before a value is taken. [3, 3] passes; [6, 3] fails because 3 < 6.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        (*it)[0].get<double>() < 0.0 || (*it)[1].get<double>() < (*it)[0].get<double>()) {
        error = source + ": loadTimes must be [shortest, longest] seconds with 0 <= shortest <= longest";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// The member pointer chooses which text to copy, so the public getters share one loop. Entries
// keep their order, and a position in the column equals the mode index.
std::vector<std::string> Column(const std::vector<ModeEntry>& modes, std::string ModeEntry::*field) {
    std::vector<std::string> out;
    out.reserve(modes.size());
    for (const ModeEntry& m : modes) out.push_back(m.*field);
    return out;
}

}  // namespace

bool ModeCatalog::Parse(const std::string& text, const std::string& source, ModeCatalog& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    const auto list = root->find("modes");
    // With kRandomIndex at 6 the list must hold exactly 7 entries; a shorter or longer one is
    // refused.
    if (list == root->end() || !list->is_array() || list->size() != kRandomIndex + 1) {
        error = source + ": modes must list " + std::to_string(kRandomIndex + 1) + " modes, indexes 0 to " +
                std::to_string(kRandomIndex) + " (the last is the random button)";
        return false;
    }
    ModeCatalog fresh;
    for (size_t i = 0; i < list->size(); ++i) {
        ModeEntry m;
        const std::string path = source + ": modes[" + std::to_string(i) + "]";
        if (!ParseMode((*list)[i], path, static_cast<int>(i) == kRandomIndex, m, error)) return false;
        fresh.modes.push_back(std::move(m));
    }
    const std::string p = source + ": ";
    // The fallback scene is required in the file despite its default in the class, whereas absent
    // load times keep the default 3 to 6 seconds.
    if (!Text(*root, "fallbackScene", true, fresh.fallbackScene, p, error) ||
        !ParseLoadTimes(*root, source, fresh.loadTimes, error)) {
        return false;
    }
    out = std::move(fresh);
    return true;
}

bool ModeCatalog::Load(const std::string& path, ModeCatalog& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    // A failed read ends the expression here, so Parse is not run on a missing text.
    return text && Parse(*text, path, out, error);
}

std::vector<std::string> ModeCatalog::Names() const { return Column(modes, &ModeEntry::name); }
std::vector<std::string> ModeCatalog::Descriptions() const { return Column(modes, &ModeEntry::description); }
std::vector<std::string> ModeCatalog::Maps() const { return Column(modes, &ModeEntry::map); }
std::vector<std::string> ModeCatalog::Players() const { return Column(modes, &ModeEntry::players); }
std::vector<std::string> ModeCatalog::Scenes() const { return Column(modes, &ModeEntry::scene); }

}  // namespace hf
