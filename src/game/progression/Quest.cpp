/*
 * Keeps a daily kill quest for its quest_index: a JSON file holds the target and rewards, while
 * PlayerPrefs holds the day drawn, the kills at that moment and the paid mark. Start restores
 * today's quest, or settles one from another day and draws a new one, then tries to pay and shows
 * the result. Progress is the current kill statistic minus the count at the draw, so the quest
 * keeps no counter of its own.
 */
#include "game/progression/Quest.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "game/audio/GameSounds.h"
#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/StatsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

namespace {
int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::function<int32_t()> Quest::today = Quest::LocalDay;

// Giving a year 366 numbers keeps years from overlapping but leaves a gap after a common year: 31
// December 2023 is 53 * 366 + 364 = 19762 and 1 January 2024 is 19764. The result suits comparing
// days, not counting between them.
int32_t Quest::LocalDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days from a fixed point in local time: what the player calls "today".
    return static_cast<int32_t>((local.tm_year - 70) * 366 + local.tm_yday);
}

void Quest::Start() {
    // Without a data folder (tests) the quest lives in memory only.
    if (!Application::persistentDataPath().empty()) {
        save_dir = Application::persistentDataPath() + "/Quest" + std::to_string(quest_index) + ".json";
    }
    if (IsCurrent()) {
        Restore();
    } else {
        // The quest of an earlier day is paid if it was completed, before a new one replaces it.
        if (IsFromEarlierDay()) {
            // Must come before the check, which needs the old target, starting kills and paid
            // mark; GenerateNew then overwrites them.
            Restore();
            if (CheckCompletion()) Log::Info("Quest " + std::to_string(quest_index) + " of an earlier day was paid");
        }
        GenerateNew();
    }
    // Pays a quest of today whose target has been reached meanwhile, before ShowQuest so that the
    // label can read PAID.
    CheckCompletion();
    ShowQuest();
}

void Quest::ShowQuest() {
    if (quest_text) quest_text->text = "Eliminate " + std::to_string(condition) + " bots";
    if (progress_text) progress_text->text = std::to_string(Progress()) + "/" + std::to_string(condition);
    if (reward_text) {
        reward_text->text = paid ? "PAID " + std::to_string(coinReward) : std::to_string(coinReward);
    }
    if (progress_slider) {
        progress_slider->SetMaxValue(static_cast<float>(std::max(condition, 1)));
        progress_slider->SetValue(static_cast<float>(Progress()));
    }
}

bool Quest::IsCurrent() {
    if (save_dir.empty() || !Files::Exists(save_dir)) return false;
    QuestData record;
    std::string error;
    if (!ReadQuestFile(save_dir, record, error)) {
        const auto aside = Files::SetAside(save_dir);
        Log::Error("Damaged quest file (" + error + ") kept as " + aside.value_or("(could not be moved)") +
                   "; a new quest is drawn");
        return false;
    }
    const std::string firstKey = prefs::QuestKey(prefs::quest_first_prefix, quest_index);
    // IsFromEarlierDay refuses a negative count too, so such a quest is replaced without payment.
    if (PlayerPrefs::GetInt(firstKey) < 0) {
        Log::Warning("Stored kills " + std::to_string(PlayerPrefs::GetInt(firstKey)) + " at the draw of quest " +
                     std::to_string(quest_index) + " are below 0: a new quest is drawn");
        return false;
    }
    return PlayerPrefs::HasKey(prefs::QuestKey(prefs::quest_day_prefix, quest_index)) &&
           PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_day_prefix, quest_index)) == today();
}

void Quest::Restore() {
    // Loaded first because stat_last is computed from the condition in the file.
    LoadData();
    stat_name = StatsManager::kKills;
    stat_first = PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_first_prefix, quest_index));
    stat_last = Saturated(int64_t{stat_first} + condition);
    paid = PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_paid_prefix, quest_index)) == 1;
}

bool Quest::IsFromEarlierDay() {
    // IsCurrent has set a damaged file aside already.
    if (save_dir.empty() || !Files::Exists(save_dir)) return false;
    const std::string dayKey = prefs::QuestKey(prefs::quest_day_prefix, quest_index);
    // The day may differ in either direction, so a clock set back also counts as another day.
    return PlayerPrefs::HasKey(dayKey) && PlayerPrefs::GetInt(dayKey) != today() &&
           PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_first_prefix, quest_index)) >= 0;
}

void Quest::GenerateNew() {
    // Removed before the new record is written, so a failed save does not leave the old quest's
    // file beside the new marks.
    DeleteOld();
    index = 0;
    hardness_index = Random::Range(1, 6);
    baseReward = 20 * hardness_index;
    additional_index = -1;
    condition = 10 * hardness_index;
    // At hardness 3 the target is 30 and the base 60; a roll of -2 gives 50 coins. The lowest
    // case, hardness 1 with -2, still pays 10.
    coinReward = baseReward + 5 * Random::Range(-2, 5);
    gemReward = 0;
    itemRewardIndex = 0;
    capsuleRewardIndex = 0;
    stat_name = StatsManager::kKills;
    stat_first = Kills();
    stat_last = Saturated(int64_t{stat_first} + condition);
    paid = false;
    generated = true;
    SaveData();
    // Groups the three marks into one save, ending when `drawn` leaves scope with the method. The
    // 0 clears the paid mark of the quest before.
    PrefsTransaction drawn;
    PlayerPrefs::SetInt(prefs::QuestKey(prefs::quest_day_prefix, quest_index), today());
    PlayerPrefs::SetInt(prefs::QuestKey(prefs::quest_first_prefix, quest_index), stat_first);
    PlayerPrefs::SetInt(prefs::QuestKey(prefs::quest_paid_prefix, quest_index), 0);
}

void Quest::DeleteOld() {
    if (!save_dir.empty() && Files::Exists(save_dir)) Files::Delete(save_dir);
}

void Quest::SaveData() {
    QuestData record;
    record.quest_index = quest_index;
    record.index = index;
    record.additional_index = additional_index;
    record.coinReward = coinReward;
    record.gemReward = gemReward;
    record.itemRewardIndex = itemRewardIndex;
    record.capsuleRewardIndex = capsuleRewardIndex;
    record.condition = condition;
    if (save_dir.empty()) return;
    std::string error;
    if (!JsonUtility::WriteFile(save_dir, record, &error)) Log::Error("Quest could not be saved: " + error);
}

void Quest::LoadData() {
    if (!Files::Exists(save_dir)) {
        Log::Error("No data found in dir");
        return;
    }
    std::string error;
    // Read into loadData first, so a failed read leaves the quest fields as they were.
    if (!ReadQuestFile(save_dir, loadData, error)) {
        Log::Error("Quest could not be read: " + error);
        return;
    }
    index = loadData.index;
    additional_index = loadData.additional_index;
    condition = loadData.condition;
    coinReward = loadData.coinReward;
    gemReward = loadData.gemReward;
    itemRewardIndex = loadData.itemRewardIndex;
    capsuleRewardIndex = loadData.capsuleRewardIndex;
}

int32_t Quest::Kills() const { return statsManager ? statsManager->LoadStat(StatsManager::kKills) : 0; }

// With 120 kills at the draw and a condition of 30, 135 kills give 15 and 170 give 30; a count
// below 120 gives 0. The inner max keeps the upper bound from falling below the lower one, as
// std::clamp requires.
int32_t Quest::Progress() const {
    // In 64 bits: the kills and their count at the draw may each be anywhere in 32 bits.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{Kills()} - stat_first, 0, std::max<int64_t>(condition, 0)));
}

bool Quest::CheckCompletion() {
    if (paid || !Completed()) return false;
    // Without a currency nothing is marked as paid, so a later call can still pay.
    if (!currency) return false;
    {
        // The reward and its "paid" mark are one save, so a crash can neither lose nor repeat it.
        PrefsTransaction payment;
        currency->AddData(coinReward, gemReward, 0);
        PlayerPrefs::SetInt(prefs::QuestKey(prefs::quest_paid_prefix, quest_index), 1);
    }
    paid = true;
    Log::Info("Quest " + std::to_string(quest_index) + " complete: " + std::to_string(coinReward) + " coins paid");
    GameSounds::QuestPaid();
    return true;
}

}  // namespace hf
