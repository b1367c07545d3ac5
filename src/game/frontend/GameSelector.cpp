/*
 * Turns a stored mode index into a highlighted button, matching texts and finally the scene and
 * mode handed to the loader. Start reads the index and calls UpdateButtons, which corrects it
 * before UpdateUI shows it. StartLookingMatch swaps the random choice for a real mode and must run
 * before the loader starts, since the loader reads its mode then.
 */
#include "game/frontend/GameSelector.h"

#include "game/frontend/GameLoader.h"
#include "game/frontend/ModeButton.h"
#include "game/progression/MapButton.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {
// Gives null for an index outside the list, so lists of different lengths can share one index. The
// pointer refers into the list and is valid only until the list is resized.
template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}
void Show(const Ref<Text>& label, const std::string* text) {
    if (label && text) label->text = *text;
}
}  // namespace

void GameSelector::Start() {
    index = PlayerPrefs::GetInt(prefs::game_mode);
    UpdateButtons();
}

bool GameSelector::IndexHasButton() const {
    const Ref<ModeButton>* button = At(modes, index);
    return button && *button;
}

// Corrections change index alone; the stored preference is not rewritten here.
void GameSelector::UpdateButtons() {
    if (!IndexHasButton()) {
        Log::Error("No mode button for mode " + std::to_string(index) + ": choosing mode 0");
        index = 0;
    }
    if (MapLocked(index)) {
        Log::Warning("Mode " + std::to_string(index) + " is locked at this level: choosing mode 0");
        index = 0;
    }
    // All buttons are cleared before the chosen one is marked, so the previous choice does not
    // stay highlighted.
    for (const Ref<ModeButton>& b : modes) {
        if (!b) continue;
        b->selected = false;
        b->UpdateButton();
    }
    if (ModeButton* chosen = At(modes, index) ? At(modes, index)->Get() : nullptr) {
        chosen->selected = true;
        chosen->UpdateButton();
    }
    UpdateUI();
}

void GameSelector::UpdateUI() {
    if (mode_icon) {
        if (const SpriteRef* icon = At(icons, index)) mode_icon->sprite = *icon;
    }
    Show(name, At(names, index));
    Show(header, At(names, index));
    Show(map, At(maps, index));
    Show(description, At(descriptions, index));
}

int32_t GameSelector::DrawRandomMode() {
    const int r = Random::Range(0, 5);
    // The draw gives 0 to 4, the upper bound being excluded; 4 is moved to 5, which leaves 0 to 3
    // as they are.
    return r == 4 ? 5 : r;
}

bool GameSelector::MapLocked(int32_t mode) const {
    const Ref<MapButton>* map = At(mapButtons, mode);
    // A mode without a map button counts as open, and so does a level equal to unlockLevel.
    return map && *map && PlayerPrefs::GetInt(prefs::level) < (*map)->unlockLevel;
}

void GameSelector::StartLookingMatch() {
    if (index == kRandomIndex) {
        // The drawn mode replaces kRandomIndex in index, so a second call would not draw again
        // unless index is set back.
        index = DrawRandomMode();
        // A locked map is not played: draw again among the open ones (uniform over them).
        if (MapLocked(index)) {
            std::vector<int32_t> open;
            for (const int32_t m : {0, 1, 2, 3, 5}) {
                if (!MapLocked(m)) open.push_back(m);
            }
            // If 2 and 5 are locked, open holds 0, 1 and 3 and the draw picks position 0 to 2;
            // with nothing open, mode 0 is used.
            index = open.empty() ? 0 : open[static_cast<size_t>(Random::Range(0, static_cast<int>(open.size())))];
        }
    }
    if (!loader) {
        Log::Error("GameSelector has no loader: no match is looked for");
        return;
    }
    const std::string* scene = At(scenes, index);
    loader->gameScene = scene ? *scene : std::string();
    loader->mode_index = index;
}

}  // namespace hf
