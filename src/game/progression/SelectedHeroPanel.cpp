#include "game/progression/SelectedHeroPanel.h"

#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

void SelectedHeroPanel::Load_() {
    // A stored pick the player does not own plays hero 0, so the panel shows hero 0.
    const int stored = PlayerPrefs::GetInt(prefs::hero);
    UpdateIndex(Roster::OwnsHero(stored) ? stored : 0);
}

void SelectedHeroPanel::UpdateIndex(int index_) {
    index = index_;
    // A stored index past the lists (a damaged store) shows nothing rather than reading past them.
    const size_t i = static_cast<size_t>(index_);
    if (renderer && index_ >= 0 && i < images.size()) renderer->sprite = images[i];
    if (name_text && index_ >= 0 && i < name.size()) name_text->text = name[i];
}

}  // namespace hf
