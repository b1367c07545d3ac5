/*
 * Redraws the daily quests by calling GenerateNew on each filled slot.
 */
#include "game/progression/QuestManager.h"

#include "game/progression/Quest.h"

namespace hf {

void QuestManager::GenerateQuests() {
    for (const Ref<Quest>& quest : dailyQuest) {
        if (quest) quest->GenerateNew();
    }
}

}  // namespace hf
