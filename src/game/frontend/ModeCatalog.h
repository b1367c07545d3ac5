#pragma once
// The modes of the front end, from content/modes.json, indexed by mode index: the texts the
// mode screen, the start panel and the match-found panel show, and the map scene each mode
// loads. The last entry is the random button; a locked entry has no scene and shows as
// "coming soon". A mode may name the player level that opens its map (`unlockLevel`, 0..200).
// Read once at start-up; a bad file is refused with an error naming the file
// and the field.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

struct ModeEntry {
    std::string name;
    std::string description;
    std::string map;
    std::string players;  // preformatted ("5 vs 5")
    std::string scene;    // empty for the random button and locked modes
    bool locked = false;
    int unlockLevel = 0;  // the player level that opens the mode's map (0: open from the start)
};

class ModeCatalog {
public:
    static constexpr const char* kFileName = "modes.json";
    // Index of the random button: a draw picks one of the playable modes instead.
    static constexpr int kRandomIndex = 6;

    std::vector<ModeEntry> modes;
    // Loaded instead of a mode whose scene is not built (yet).
    std::string fallbackScene = "tdm";
    // Shortest and longest wait of the match-found panel, in seconds.
    Vector2 loadTimes{3.0f, 6.0f};

    static bool Load(const std::string& path, ModeCatalog& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& source, ModeCatalog& out, std::string& error);

    // Per-index columns, the way the scene lists of the front-end components hold them.
    std::vector<std::string> Names() const;
    std::vector<std::string> Descriptions() const;
    std::vector<std::string> Maps() const;
    std::vector<std::string> Players() const;
    std::vector<std::string> Scenes() const;
};

}  // namespace hf
