#pragma once
// What the menu shows of the player's progress: the level badge under the name (level, bar
// and experience toward the next level, from content/roster.json's stages), the banner of a
// level just gained with its prize, and the day's quests with their kills so far and rewards.
namespace hf {

class Currency;
class Image;
class PlayerLevel;
class QuestManager;

class MenuProgress {
public:
    static constexpr int kDailyQuests = 3;

    // Build before the screens whose locks read the level ("level" is stored by its Start).
    static PlayerLevel& BuildLevel(Image& base, Currency& currency);
    static QuestManager& BuildQuests(Image& base, Currency& currency);
};

}  // namespace hf
