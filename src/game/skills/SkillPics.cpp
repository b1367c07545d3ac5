/*
 * Picks two HUD sprites by the stored hero number.
 */
#include "game/skills/SkillPics.h"

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace hf {
namespace {
void ShowIcon(const Ref<Image>& image, const std::vector<SpriteRef>& icons, int hero) {
    // Each list is checked against its own length, so a hero missing from one still gets the icon
    // of the other.
    if (image && hero >= 0 && hero < static_cast<int>(icons.size())) image->sprite = icons[static_cast<size_t>(hero)];
}
}  // namespace

void SkillPics::Start() {
    const int hero = PlayerPrefs::GetInt(prefs::hero);
    ShowIcon(q_image, q_images, hero);
    ShowIcon(e_image, e_images, hero);
}

}  // namespace hf
