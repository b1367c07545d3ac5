#include "game/progression/SelectedHeroPanel.h"

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

void SelectedHeroPanel::Load_() { UpdateIndex(PlayerPrefs::GetInt(prefs::hero)); }

void SelectedHeroPanel::UpdateIndex(int index_) {
    index = index_;
    // A stored index past the lists (a damaged store) shows nothing rather than reading past them.
    const size_t i = static_cast<size_t>(index_);
    if (renderer && index_ >= 0 && i < images.size()) renderer->sprite = images[i];
    if (name_text && index_ >= 0 && i < name.size()) name_text->text = name[i];
}

}  // namespace hf
