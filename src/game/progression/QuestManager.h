#pragma once
// The quest lists of the menu: the daily quests (drawn anew on demand) and the season quests,
// which nothing uses yet.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Quest;
class QuestGenerator;

class QuestManager : public Component {
public:
    std::vector<Ref<Quest>> dailyQuest;
    std::vector<Ref<Quest>> seasonQuests;
    Ref<QuestGenerator> generator;

    // Draws a new quest in every daily slot, in list order.
    void GenerateQuests();
};

}  // namespace hf
