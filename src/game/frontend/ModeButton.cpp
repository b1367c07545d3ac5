/*
 * Hands the button's index to its selector, and on a refresh redraws the frame and saves the
 * index.
 */
#include "game/frontend/ModeButton.h"

#include "game/frontend/GameSelector.h"
#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace hf {

void ModeButton::Select_() {
    if (!manager) return;
    manager->index = index;
    manager->UpdateButtons();
}

void ModeButton::UpdateButton() {
    if (!locked) UpdateFrame();
    // The save does not depend on `locked`: a locked button that is selected still stores its
    // index, though its frame stays as it was.
    if (selected) SaveIndex();
}

void ModeButton::UpdateFrame() {
    if (frame) frame->sprite = selected ? selected_sprite : normal_sprite;
}

void ModeButton::SaveIndex() { PlayerPrefs::SetInt(prefs::game_mode, index); }

}  // namespace hf
