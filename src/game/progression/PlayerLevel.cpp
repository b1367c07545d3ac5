#include "game/progression/PlayerLevel.h"

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void PlayerLevel::Start() {
    xp = PlayerPrefs::GetInt(prefs::xp);
    LoadLevel();
}

void PlayerLevel::LoadLevel() {
    // Strictly between two stages; experience equal to a stage keeps the level it had.
    for (size_t i = 0; i + 1 < levelStages.size(); ++i) {
        if (levelStages[i] < xp && xp < levelStages[i + 1]) level = static_cast<int32_t>(i);
    }
    // The top band has no end: experience past the last stage is the last level.
    if (!levelStages.empty() && xp > levelStages.back()) level = static_cast<int32_t>(levelStages.size()) - 1;
    if (level_text) level_text->text = std::to_string(level + 1);
    PlayerPrefs::SetInt(prefs::level, level);
    if (!levelSlider || levelStages.empty()) return;
    const size_t at = static_cast<size_t>(std::max(level, 0));
    const bool last = at + 1 >= levelStages.size();
    const int32_t from = levelStages[std::min(at, levelStages.size() - 1)];
    const int32_t to = last ? from : levelStages[at + 1];
    levelSlider->SetMinValue(0.0f);
    levelSlider->SetMaxValue(static_cast<float>(last ? 1 : to - from));
    levelSlider->SetValue(last ? 1.0f : static_cast<float>(xp - from));
    if (xp_text) xp_text->text = last ? std::to_string(xp) + " XP" : std::to_string(xp - from) + " / " + std::to_string(to - from) + " XP";
}

}  // namespace hf
