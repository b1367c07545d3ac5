#pragma once
// Holds a list of quests; generating walks it and changes nothing (the quests draw themselves).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Quest;

class QuestGenerator : public Component {
public:
    std::vector<Ref<Quest>> quests;

    void GenerateQuest();
};

}  // namespace hf
