#pragma once
// One daily quest: a number of kills to reach, with a coin reward, kept in "/Quest<n>.json".
//
// A quest slot is drawn once a day: while its file is sound and was drawn today it is loaded
// (so progress can build up across matches), otherwise a new one replaces it. Progress is the
// "kills" statistic less its value when the quest was drawn; the day, that starting value and
// whether the reward was paid live in the preference store ("quest_day_<n>", "quest_first_<n>",
// "quest_paid_<n>"), since the file's members are fixed. The reward is paid once, when a start
// finds the quest complete, and a quest of an earlier day that was completed but not paid is
// paid before the new day's quest replaces it.
//
// Every number of the file has bounds (ReadQuestFile: a reward of 0 to 1000 coins and 0 to 100
// gems, 1 to 1000 kills); a file outside them is damaged: it is set aside and a new quest is
// drawn, so a file cannot take coins or pay a wrapped-around number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/progression/QuestData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Currency;
class Slider;
class StatsManager;
class Text;

class Quest : public Component {
public:
    Ref<StatsManager> statsManager;
    Ref<Currency> currency;  // pays the reward
    int32_t quest_index = 0;
    std::vector<std::string> names;
    std::string name;
    int32_t index = 0;
    int32_t additional_index = 0;
    int32_t condition = 0;
    int32_t coinReward = 0;
    int32_t gemReward = 0;
    int32_t itemRewardIndex = 0;
    int32_t capsuleRewardIndex = 0;
    bool generated = false;
    std::string save_dir;
    std::string stat_name;
    int32_t stat_first = 0;
    int32_t stat_last = 0;
    int32_t hardness_index = 0;
    int32_t baseReward = 0;
    QuestData loadData;
    bool paid = false;
    // What the menu shows of it: the target, the kills so far, the reward (or that it was paid).
    Ref<Text> quest_text, progress_text, reward_text;
    Ref<Slider> progress_slider;

    // The calendar day, counted from the epoch in local time (tests set their own).
    static std::function<int32_t()> today;
    static int32_t LocalDay();

    void Start() override;

    void GenerateNew();
    void DeleteOld();
    void SaveData();
    void LoadData();
    void LoadQuest() { LoadData(); }
    // Fills the labels and the bar; runs after every start.
    void ShowQuest();

    // Kills counted toward the quest, 0..condition.
    int32_t Progress() const;
    bool Completed() const { return condition > 0 && Progress() >= condition; }
    // Pays the reward if the quest is complete and unpaid. True when it paid now.
    bool CheckCompletion();

private:
    // The file is sound and was drawn today.
    bool IsCurrent();
    // The file is sound and was drawn on another day (its reward may still be owed).
    bool IsFromEarlierDay();
    // The quest of the file, with its starting kills and whether it was paid.
    void Restore();
    int32_t Kills() const;
};

}  // namespace hf
