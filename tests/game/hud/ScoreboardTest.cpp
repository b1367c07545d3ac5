/*
 * Drives the scoreboard window through a hand-built scene and checks the per-side lists of names,
 * kills and deaths behind it. Names arrive by direct Add calls, from the IdPool placed beside the
 * window, or from a real bot match, and kills then change the counts at the same index as the
 * name. Tests of the window itself press Tab through scripted input and read the row texts, while
 * match tests deal damage and read the lists. The pool and the board need frames to run before
 * names and the active flag are in place, so each test steps the engine before it looks.
 */
#include "game/hud/Scoreboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/BotFixture.h"
#include "game/hud/ScoreboardElement.h"
#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// The scene owns the objects; the fixture keeps a bare pointer to the latest window, valid while
// that scene is loaded.
class ScoreboardTest : public BotFixture {
protected:
    // Scoreboard::active and the scripted keys are static and outlive a scene, so they are put
    // back both here and in TearDown. Without that, a test could start with Tab held or with a
    // board that already counts as filled.
    void SetUp() override {
        BotFixture::SetUp();
        engine().AddService<InputService>();
        ScriptedInput::Reset();
        Scoreboard::active = false;
        PlayerPrefs::SetString(prefs::name, "Mira");  // the intro stores a name before any match
    }
    void TearDown() override {
        ScriptedInput::Reset();
        Scoreboard::active = false;
        BotFixture::TearDown();
    }

    // A window with `rows` rows per side, and the name pool that fills it.
    Scoreboard& Board(Scene& s, int rows = 3) {
        // The window and its canvas group share one object. Row i of a side shows entry i of that
        // side's name list, so the order of push_back decides who appears where.
        GameObject& window = s.CreateGameObject("Scoreboard");
        board = &window.AddComponent<Scoreboard>();
        board->panel = &window.AddComponent<CanvasGroup>();
        for (int i = 0; i < rows; ++i) {
            board->red_elements.push_back(&Row(s));
            board->blue_elements.push_back(&Row(s));
        }
        s.CreateGameObject("IdPool").AddComponent<IdPool>().scoreboard = board;
        return *board;
    }

    // Each label is a child of its row's object, and the row holds pointers to the four Text
    // components. All four are set because an update writes name, kills, deaths and ping.
    static ScoreboardElement& Row(Scene& s) {
        GameObject& go = s.CreateGameObject("Row");
        auto& row = go.AddComponent<ScoreboardElement>();
        row.username = &s.CreateGameObject("Name", &go.transform()).AddComponent<Text>();
        row.k = &s.CreateGameObject("K", &go.transform()).AddComponent<Text>();
        row.d = &s.CreateGameObject("D", &go.transform()).AddComponent<Text>();
        row.ping = &s.CreateGameObject("Ping", &go.transform()).AddComponent<Text>();
        return row;
    }

    // A team deathmatch roster of four bots (two a side plus the player) with the window.
    void TeamMatch() {
        // The manager receives the window before the bots are spawned and started. The 1.1 s wait
        // passes the one-second mark at which the board becomes active; stepping less would leave
        // Tab and the lists without participants.
        Arena();
        Board(scene());
        manager->scoreboard = board;
        SpawnMode(true, false, false, false, 4);
        manager->StartBots();
        Step(Seconds(1.1f));
        ASSERT_TRUE(Scoreboard::active);
    }

    // Picks the nth bot of a side, counting from zero in manager order. The && makes nth go down
    // just for bots of the wanted side: Bot(true, 1) lowers nth to 0 at the first red bot and
    // returns the second. The fallback return satisfies the reference type after the failure is
    // recorded and needs a non-empty enemy list.
    Enemy& Bot(bool red, int nth = 0) {
        for (Enemy* e : manager->enemies) {
            if (e->red_team == red && nth-- == 0) return *e;
        }
        ADD_FAILURE() << "no such bot";
        return *manager->enemies.front();
    }

    // Kills and deaths of `name` on one side, or {-1, -1} when it is not listed there.
    std::pair<int, int> Counts(const std::string& name, bool red) const {
        const auto& names = red ? board->red_names : board->blue_names;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return red ? std::pair{board->red_kills[i], board->red_deaths[i]}
                           : std::pair{board->blue_kills[i], board->blue_deaths[i]};
            }
        }
        return {-1, -1};
    }

    // Changes the key and runs one frame so that the window sees the change. After TapTab(true)
    // the key stays down through later steps until TapTab(false).
    void TapTab(bool down) {
        if (down) {
            ScriptedInput::Press(KeyCode::Tab);
        } else {
            ScriptedInput::Release(KeyCode::Tab);
        }
        Step();
    }

    Scoreboard* board = nullptr;
};

TEST_F(ScoreboardTest, AddPutsANameOnItsSideWithNoKillsOrDeaths) {
    LoadEmpty();
    Scoreboard& b = Board(scene());
    // One frame lets the pool enter the player, which puts "Mira" ahead of the names added by
    // hand.
    Step();
    b.Add("Ana", Scoreboard::kRedTeam);
    b.Add("Bo", Scoreboard::kBlueTeam);
    // Team numbers 0 and 3 belong to neither side, so these two names must not turn up in either
    // list.
    b.Add("Cy", 0);
    b.Add("Di", 3);
    EXPECT_EQ(b.red_names, (std::vector<std::string>{"Ana"}));
    EXPECT_EQ(b.blue_names, (std::vector<std::string>{"Mira", "Bo"})) << "the player's stored name comes first";
    EXPECT_EQ(b.red_kills.size(), 1u);
    EXPECT_EQ(b.red_deaths.size(), 1u);
    EXPECT_EQ(b.blue_kills, (std::vector<int>{0, 0}));
    EXPECT_EQ(b.blue_deaths, (std::vector<int>{0, 0}));
}

TEST_F(ScoreboardTest, TabInTheFirstSecondShowsNothingAndLaterShowsTheLiveCountsWhileHeld) {
    LoadEmpty();
    // The name pools are static and are filled before the scene runs, so that the bots are there
    // when the pool registers them.
    IdPool::red_pool = {"Rex", "Rae"};
    IdPool::blue_pool = {"Bea"};
    Scoreboard& b = Board(scene());
    Step();
    TapTab(true);
    EXPECT_EQ(b.panel->alpha, 0.0f) << "the bots are not registered yet";
    EXPECT_EQ(b.blue_elements[0]->username->text, "");
    TapTab(false);

    // The wait carries the scene past the first second. Tab was released before it, so the next
    // press is a new one and not a key held since the start.
    Step(Seconds(1.0f));
    TapTab(true);
    EXPECT_EQ(b.panel->alpha, 1.0f);
    EXPECT_TRUE(b.panel->interactable);
    const std::vector<std::pair<ScoreboardElement*, const char*>> rows = {
        {b.blue_elements[0].Get(), "Mira"}, {b.blue_elements[1].Get(), "Bea"},
        {b.red_elements[0].Get(), "Rex"}, {b.red_elements[1].Get(), "Rae"}};
    for (const auto& [row, name] : rows) {
        EXPECT_EQ(row->username->text, name);
        EXPECT_EQ(row->k->text, "0");
        EXPECT_EQ(row->d->text, "0");
        // The player's row reads "BOT" as well, since the loop checks all four filled rows alike.
        EXPECT_EQ(row->ping->text, "BOT") << name;
        EXPECT_TRUE(row->isBot);
    }
    EXPECT_EQ(b.red_elements[2]->username->text, "") << "a row without a participant keeps its content";

    // Calling AddKill and AddDeath changes the lists; the texts follow in the next frame because
    // Tab is still down.
    b.AddKill("Rex");
    b.AddDeath("Mira");
    Step();
    EXPECT_EQ(b.red_elements[0]->k->text, "1") << "a kill made while the window is open shows at once";
    EXPECT_EQ(b.blue_elements[0]->d->text, "1");
    b.AddKill("Rex");
    Step(Seconds(0.5f));
    EXPECT_EQ(b.red_elements[0]->k->text, "2") << "it keeps following while held";
    TapTab(false);
    EXPECT_EQ(b.panel->alpha, 0.0f);
    EXPECT_FALSE(b.panel->interactable);
    b.AddKill("Rex");
    TapTab(true);
    EXPECT_EQ(b.red_elements[0]->k->text, "3") << "a kill made while it was closed shows when it opens";
}

// The window has one row per side and red has two names. The kill for "R2" must reach index 1 of
// the list although no row exists for it, and the update must stop at the last row.
// UpdateScoreboard is called directly, so no key is needed.
TEST_F(ScoreboardTest, ParticipantsBeyondTheRowsAreCountedButNotShown) {
    LoadEmpty();
    IdPool::red_pool = {"R1", "R2"};
    Scoreboard& b = Board(scene(), 1);
    Step(Seconds(1.1f));
    b.AddKill("R2");
    b.UpdateScoreboard();
    EXPECT_EQ(b.red_elements[0]->username->text, "R1");
    EXPECT_EQ(b.red_kills, (std::vector<int>{0, 1}));
}

// The blue list is Mira, Twin, Twin and the red list is Twin. One kill and one death go to the
// first match on each side, giving {0, 1, 0} and {1}; "Nobody" and the empty name match no entry.
TEST_F(ScoreboardTest, ANameOnBothSidesCountsOnBothAndAnUnknownOneNowhere) {
    LoadEmpty();
    Scoreboard& b = Board(scene());
    Step();
    b.Add("Twin", Scoreboard::kRedTeam);
    b.Add("Twin", Scoreboard::kBlueTeam);
    b.Add("Twin", Scoreboard::kBlueTeam);
    b.AddKill("Twin");
    b.AddDeath("Twin");
    b.AddKill("Nobody");
    b.AddDeath("");
    EXPECT_EQ(b.red_kills, (std::vector<int>{1}));
    EXPECT_EQ(b.red_deaths, (std::vector<int>{1}));
    EXPECT_EQ(b.blue_kills, (std::vector<int>{0, 1, 0})) << "the first blue entry of the name counts";
    EXPECT_EQ(b.blue_deaths, (std::vector<int>{0, 1, 0}));
}

TEST_F(ScoreboardTest, APlayerKillCreditsThePlayersRowAndTheBotsDeath) {
    TeamMatch();
    Enemy& victim = Bot(true);
    // The second argument marks the damage as the player's, and 1000 is enough to kill in one hit.
    victim.GetDamage(1000, true);
    EXPECT_EQ(Counts(IdPool::playerName, false), (std::pair{1, 0}));
    EXPECT_EQ(Counts(victim.id, true), (std::pair{0, 1}));
}

TEST_F(ScoreboardTest, ABotKillCreditsTheBotThatHitLast) {
    TeamMatch();
    Enemy& killer = Bot(false);
    Enemy& victim = Bot(true, 1);
    // What a blue bullet leaves on its victim before the damage.
    victim.killerIndex = 2;
    // The kill is credited by this name, so it has to be set before GetDamage runs the death. The
    // player's row is checked as well, to show that the kill is not credited twice.
    victim.lastAttacker = killer.id;
    victim.GetDamage(1000, false);
    EXPECT_EQ(Counts(killer.id, false), (std::pair{1, 0}));
    EXPECT_EQ(Counts(victim.id, true), (std::pair{0, 1}));
    EXPECT_EQ(Counts(IdPool::playerName, false), (std::pair{0, 0}));
}

// One setting of the option with the counts expected after the bot has killed the player once.
struct PlayerDeathCase {
    bool enableScoreboard;
    int playerDeaths;
    int botKills;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class PlayerDeathTest : public ScoreboardTest, public ::testing::WithParamInterface<PlayerDeathCase> {};

TEST_P(PlayerDeathTest, APlayerKilledByABotCountsOnlyWhenTheOptionIsOn) {
    TeamMatch();
    Enemy& killer = Bot(true);
    Player& hero = scene().CreateGameObject("Hero").AddComponent<Player>();
    hero.scoreboard = board;
    hero.enableScoreboard = GetParam().enableScoreboard;
    // A frame runs between creating the player and hitting it, so its start-up is done before the
    // damage arrives. Killer name and object are then set ahead of the hit, because the death is
    // handled from them.
    Step();
    hero.hittedBy = killer.id;
    hero.killer = &killer.gameObject();
    hero.GetHit(1000.0f);
    EXPECT_EQ(Counts(IdPool::playerName, false), (std::pair{0, GetParam().playerDeaths}));
    // The option governs both rows: when it is off, the bot's kill is left out along with the
    // player's death.
    EXPECT_EQ(Counts(killer.id, true), (std::pair{GetParam().botKills, 0}));
}

INSTANTIATE_TEST_SUITE_P(Option, PlayerDeathTest,
                         ::testing::Values(PlayerDeathCase{true, 1, 1}, PlayerDeathCase{false, 0, 0}));

TEST_F(ScoreboardTest, APlayerKillReachesTheKillFeed) {
    TeamMatch();
    UI& hud = scene().CreateGameObject("HUD").AddComponent<UI>();
    // The manager is the link between a bot's death and the HUD. The labels of this HUD stay
    // unassigned, so the test reads its streak counter and feed state instead.
    manager->userInterface = &hud;
    Step();
    Enemy& victim = Bot(true);
    victim.GetDamage(1000, true);
    EXPECT_EQ(hud.killSequel(), 1);
    EXPECT_TRUE(hud.activeEliminate());
    Bot(true, 1).killerIndex = 1;
    Bot(true, 1).GetDamage(1000, false);
    EXPECT_EQ(hud.killSequel(), 1) << "a bot's kill is not the player's";
}

}  // namespace
}  // namespace hf::testing
