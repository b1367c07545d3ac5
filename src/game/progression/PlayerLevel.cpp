/*
 * Turns stored experience into a level, pays for levels gained since the stored one and draws the
 * progress bar. Start seeds `level` from the store and calls LoadLevel, which looks for the band
 * holding xp and then either pays prizes or just saves the number. The seed has to come first
 * because LoadLevel leaves `level` untouched when xp equals a stage.
 */
#include "game/progression/PlayerLevel.h"

#include <algorithm>

#include "game/audio/GameSounds.h"
#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void PlayerLevel::Start() {
    xp = PlayerPrefs::GetInt(prefs::xp);
    // The level the player last saw is where an exact stage threshold stays.
    const int32_t stored = PlayerPrefs::GetInt(prefs::level);
    // The store counts from 1 and `level` from 0, so a stored 3 becomes 2.
    if (stored > 0) level = stored - 1;
    if (prizePanel) prizePanel->SetActive(false);
    LoadLevel();
}

void PlayerLevel::LoadLevel() {
    // Strictly between two stages; experience equal to a stage keeps the level it had.
    for (size_t i = 0; i + 1 < levelStages.size(); ++i) {
        // With stages 0, 100, 250, xp 120 picks i = 1, shown as level 2, while xp 100 matches
        // neither band and leaves the seeded level.
        if (levelStages[i] < xp && xp < levelStages[i + 1]) level = static_cast<int32_t>(i);
    }
    // The top band has no end: experience past the last stage is the last level.
    if (!levelStages.empty() && xp > levelStages.back()) level = static_cast<int32_t>(levelStages.size()) - 1;
    if (level_text) level_text->text = std::to_string(level + 1);
    const int32_t stored = PlayerPrefs::GetInt(prefs::level);
    const int32_t shown = level + 1;
    if (stored > 0 && shown > stored) {
        PayPrizes(stored, shown);
    } else if (stored != shown) {
        // A first launch, with 0 stored, comes here: the level is recorded without a prize.
        PlayerPrefs::SetInt(prefs::level, shown);
    }
    ShowBar();
}

void PlayerLevel::PayPrizes(int32_t storedLevel, int32_t shownLevel) {
    paid = {};
    // Starts one past the stored level: going from 2 to 4 adds prizes[2] and prizes[3]. A level
    // without an entry adds nothing but still counts in levelsGained.
    for (int32_t l = storedLevel + 1; l <= shownLevel; ++l) {
        if (l - 1 < 0 || static_cast<size_t>(l - 1) >= prizes.size()) continue;
        const LevelPrize& p = prizes[static_cast<size_t>(l - 1)];
        paid.coins += p.coins;
        paid.golds += p.golds;
        paid.cups += p.cups;
        paid.cardCapsules += p.cardCapsules;
    }
    levelsGained = shownLevel - storedLevel;
    {
        // The prize and the level it was paid for are one save: never lost, never paid twice.
        PrefsTransaction payment;
        if (currency) currency->AddData(paid.coins, paid.golds, paid.cups);
        PlayerPrefs::SetInt(prefs::level, shownLevel);
    }
    Log::Info("Level " + std::to_string(shownLevel) + " reached: " + std::to_string(paid.coins) + " coins, " +
              std::to_string(paid.golds) + " gems paid");
    if (prize_text) prize_text->text = PrizeText(shownLevel, paid);
    if (prizePanel) prizePanel->SetActive(true);
    GameSounds::LevelUp();
}

std::string PlayerLevel::PrizeText(int32_t shownLevel, const LevelPrize& prize) {
    std::string text = "LEVEL " + std::to_string(shownLevel) + "!";
    if (prize.coins > 0) text += "  +" + std::to_string(prize.coins) + " coins";
    if (prize.golds > 0) text += "  +" + std::to_string(prize.golds) + " gems";
    if (prize.cups > 0) text += "  +" + std::to_string(prize.cups) + " cups";
    return text;
}

void PlayerLevel::ShowBar() {
    if (levelStages.empty()) return;
    const size_t at = static_cast<size_t>(std::max(level, 0));
    const bool last = at + 1 >= levelStages.size();
    const int32_t from = levelStages[std::min(at, levelStages.size() - 1)];
    const int32_t to = last ? from : levelStages[at + 1];
    if (levelSlider) {
        levelSlider->SetMinValue(0.0f);
        // For stages 0, 100, 250 and xp 160 the bar runs to 150 and stands at 60. The last band
        // has no next stage, so it is drawn full as 1 of 1.
        levelSlider->SetMaxValue(static_cast<float>(last ? 1 : to - from));
        levelSlider->SetValue(last ? 1.0f : static_cast<float>(std::clamp(xp - from, 0, to - from)));
    }
    if (xp_text) xp_text->text = last ? std::to_string(xp) + " XP" : std::to_string(xp - from) + " / " + std::to_string(to - from) + " XP";
}

}  // namespace hf
