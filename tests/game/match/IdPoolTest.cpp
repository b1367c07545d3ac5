/*
 * Checks where IdPool gets its names: the static player name is replaced by the stored one when a
 * component runs its first frame, and reserve names are drawn from a list that shrinks.
 */
#include "game/match/IdPool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/bots/BotFixture.h"
#include "game/progression/PrefKeys.h"

namespace hf::testing {
namespace {

using IdPoolTest = BotFixture;

TEST_F(IdPoolTest, ThePlayerNameIsTheDefaultUntilAMatchReadsTheStoredOne) {
    EXPECT_EQ(IdPool::playerName, "Korvin");
    PlayerPrefs::SetString(prefs::name, "Mira");
    LoadEmpty();
    scene().CreateGameObject("Ids").AddComponent<IdPool>();
    Step();
    EXPECT_EQ(IdPool::playerName, "Mira");
}

TEST_F(IdPoolTest, ReserveNamesAreHandedOutOnceEach) {
    LoadEmpty();
    auto& ids = scene().CreateGameObject("Ids").AddComponent<IdPool>();
    ids.names = {"Ada", "Bo", "Cy"};
    Step();
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(ids.GetRandomName());
    // The draw order is random, so the names are sorted before comparing. A fourth draw finds the
    // list used up and gives an empty string.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Ada", "Bo", "Cy"}));
    EXPECT_EQ(ids.GetRandomName(), "");
}

}  // namespace
}  // namespace hf::testing
