#include "game/frontend/StartPanel.h"

#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {
void Show(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void ShowAt(const Ref<Text>& label, const std::vector<std::string>& list, int i) {
    // An index outside the list logs an error and leaves the label's text as it was; with 7
    // entries, 0 to 6 pass.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) {
        Log::Error("StartPanel has no text for index " + std::to_string(i));
        return;
    }
    Show(label, list[static_cast<size_t>(i)]);
}
}  // namespace

void StartPanel::Start() {
    if (!enabled) {
        Show(gameMode_text, modeString);
        Show(description_text, desString);
        Show(players_text, playerString);
        Show(map_text, mapString);
        return;
    }
    // The map belongs to the mode: "map_index" has no writer, so it would name the first map
    // for every mode.
    const int i = mode >= 0 ? mode : PlayerPrefs::GetInt(prefs::game_mode);
    ShowAt(gameMode_text, gameModes, i);
    ShowAt(description_text, descriptions, i);
    ShowAt(players_text, players, i);
    ShowAt(map_text, maps, i);
}

}  // namespace hf
