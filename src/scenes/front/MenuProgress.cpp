/*
 * Builds the level badge, the prize banner and the daily quest list, and connects them to the
 * components that run them. The texts and sliders are created here and handed over through public
 * fields of PlayerLevel and Quest; no level, experience or kill count is worked out in this code.
 * PlayerLevel takes its stages and prizes from the shared roster. The quests share one
 * StatsManager and one Currency, and each is listed with both the QuestManager and the
 * QuestGenerator.
 */
#include "scenes/front/MenuProgress.h"

#include "game/progression/Currency.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestGenerator.h"
#include "game/progression/QuestManager.h"
#include "game/progression/Roster.h"
#include "game/progression/StatsManager.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "scenes/front/FrontWidgets.h"
#include "scenes/front/MenuWidgets.h"

namespace hf {
namespace {

using namespace front;

constexpr float kQuestWidth = 560.0f;
// The row height also sets the step between rows and, multiplied by kDailyQuests, the height of
// the list and its panel, so changing it moves all of them together.
constexpr float kQuestRow = 96.0f;

// The banner hangs on the base screen rather than on the badge, so it can sit at the top centre;
// PlayerLevel reaches it only through prize_text and prizePanel.
void BuildPrizeBanner(Image& base, PlayerLevel& level) {
    Image& banner = Panel(base, "LevelPrize", Color{0.16f, 0.12f, 0.04f, 0.95f}, {720.0f, 96.0f}, {0.5f, 1.0f}, {0.0f, -140.0f});
    banner.raycastTarget = true;
    level.prize_text = &Label(banner, "PrizeText", "", 30.0f, {0.0f, 0.5f}, {20.0f, 0.0f}, {560.0f, 80.0f}, TextAnchor::MiddleLeft);
    level.prize_text->color = kGold;
    level.prize_text->fontStyle = Text::FontStyle::Bold;
    Ref<GameObject> shown(banner.gameObject());
    // The handler keeps its own Ref and tests it, so a click does nothing once the banner object
    // is gone.
    ButtonAt(banner, "PrizeOk", "OK", {120.0f, 70.0f}, {1.0f, 0.5f}, {-14.0f, 0.0f}, kBuy)
        .onClick.AddListener([shown] { if (shown) shown->SetActive(false); });
    level.prizePanel = &banner.gameObject();
}

Quest& BuildQuestRow(RectTransform& list, int slot) {
    // Rows hang from the top of the list, one row height apart: slot 0 is at y 0, slot 2 at y
    // -192.
    RectTransform& row = Place(UiBuilder::CreateRect(list, "Quest " + std::to_string(slot), {kQuestWidth - 40.0f, kQuestRow}),
                               {0.5f, 1.0f}, {0.0f, -kQuestRow * static_cast<float>(slot)});
    const float w = kQuestWidth - 40.0f;
    Quest& quest = row.gameObject().AddComponent<Quest>();
    // Goal, kills so far and reward ("PAID 115" at the widest) keep to their own columns.
    quest.quest_text = &Label(row, "Goal", "", 30.0f, {0.0f, 1.0f}, {0.0f, -6.0f}, {w - 262.0f, 42.0f}, TextAnchor::MiddleLeft);
    // The row is 520 wide. Counted from its left edge the goal ends at 258, the progress takes 260
    // to 344, the reward 346 to 480 and the coin 490 to 520, so widening one column means moving
    // its neighbours.
    quest.progress_text = &Label(row, "Progress", "", 26.0f, {1.0f, 1.0f}, {-176.0f, -6.0f}, {84.0f, 42.0f}, TextAnchor::MiddleRight);
    quest.progress_text->color = kDim;
    quest.reward_text = &Label(row, "Reward", "", 28.0f, {1.0f, 1.0f}, {-40.0f, -6.0f}, {134.0f, 42.0f}, TextAnchor::MiddleRight);
    quest.reward_text->color = kGold;
    quest.reward_text->fontStyle = Text::FontStyle::Bold;
    Image& coin = UiBuilder::CreateImage(row, "Coin", kGold, Sprite::Circle(), {30.0f, 30.0f});
    coin.raycastTarget = false;
    Place(*coin.rectTransform(), {1.0f, 1.0f}, {0.0f, -12.0f});
    Slider& bar = Bar(row, "Bar", {w, 18.0f}, kBuy);
    Place(*bar.GetComponent<RectTransform>(), {0.0f, 1.0f}, {0.0f, -58.0f});
    quest.progress_slider = &bar;
    return quest;
}

}  // namespace

PlayerLevel& MenuProgress::BuildLevel(Image& base, Currency& currency) {
    Image& badge = Panel(base, "LevelBadge", Color{0.0f, 0.0f, 0.0f, 0.45f}, {560.0f, 64.0f}, {0.0f, 1.0f}, {30.0f, -124.0f});
    PlayerLevel& level = badge.gameObject().AddComponent<PlayerLevel>();
    Image& disc = UiBuilder::CreateImage(badge, "Disc", kGold, Sprite::Circle(), {56.0f, 56.0f});
    disc.raycastTarget = false;
    Place(*disc.rectTransform(), {0.0f, 0.5f}, {4.0f, 0.0f});
    level.level_text = &Label(disc, "PlayerLevelNumber", "1", 30.0f, {0.5f, 0.5f}, Vector2(0.0f), {56.0f, 56.0f});
    level.level_text->color = Color{0.12f, 0.1f, 0.05f, 1.0f};
    level.level_text->fontStyle = Text::FontStyle::Bold;
    Label(badge, "LevelName", "LEVEL", 26.0f, {0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 40.0f}, TextAnchor::MiddleLeft).color = kDim;
    Slider& bar = Bar(badge, "LevelBar", {200.0f, 20.0f}, kGold);
    Place(*bar.GetComponent<RectTransform>(), {0.0f, 0.5f}, {160.0f, 0.0f});
    level.levelSlider = &bar;
    level.xp_text = &Label(badge, "PlayerXp", "", 26.0f, {1.0f, 0.5f}, {-14.0f, 0.0f}, {180.0f, 40.0f}, TextAnchor::MiddleRight);
    const Roster& roster = Roster::Shared();
    level.levelStages = roster.levelStages;
    level.prizes = roster.levelPrizes;
    level.currency = &currency;
    // The banner fills the last two fields of the level component, so it is built after the
    // component exists.
    BuildPrizeBanner(base, level);
    return level;
}

QuestManager& MenuProgress::BuildQuests(Image& base, Currency& currency) {
    // The height is the title strip, the rows and a bottom margin: 70 + 96 * 3 + 16 = 374.
    Image& panel = Panel(base, "Quests", Color{0.0f, 0.0f, 0.0f, 0.5f}, {kQuestWidth, 70.0f + kQuestRow * kDailyQuests + 16.0f},
                         {1.0f, 1.0f}, {-30.0f, -140.0f});
    Label(panel, "Title", "DAILY QUESTS", 32.0f, {0.0f, 1.0f}, {20.0f, -12.0f}, {kQuestWidth - 40.0f, 46.0f}, TextAnchor::MiddleLeft)
        .fontStyle = Text::FontStyle::Bold;
    RectTransform& list = Place(UiBuilder::CreateRect(panel, "QuestList", {kQuestWidth - 40.0f, kQuestRow * kDailyQuests}),
                                {0.5f, 1.0f}, {0.0f, -70.0f});
    // Counters first: the quests read the kills when they start.
    StatsManager& stats = panel.gameObject().AddComponent<StatsManager>();
    QuestManager& manager = panel.gameObject().AddComponent<QuestManager>();
    QuestGenerator& generator = panel.gameObject().AddComponent<QuestGenerator>();
    manager.generator = &generator;
    // Each quest goes into both lists in slot order, so quest_index equals its position in
    // dailyQuest and in quests.
    for (int slot = 0; slot < kDailyQuests; ++slot) {
        Quest& quest = BuildQuestRow(list, slot);
        quest.quest_index = slot;
        quest.statsManager = &stats;
        quest.currency = &currency;
        manager.dailyQuest.push_back(&quest);
        generator.quests.push_back(&quest);
    }
    return manager;
}

}  // namespace hf
