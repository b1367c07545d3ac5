#include "game/progression/QuestGenerator.h"

#include "game/progression/Quest.h"

namespace hf {

// The quests draw themselves when they start; the generator has nothing of its own to add.
void QuestGenerator::GenerateQuest() {}

}  // namespace hf
