// The team palette: blue and red, or blue and orange, on bodies, name tags and the HUD.
#include "game/match/TeamColors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/bots/BotTeamTint.h"
#include "game/bots/Enemy.h"
#include "game/hud/UI.h"
#include "game/progression/FirstLaunchGuard.h"
#include "platform/anim/AnimationService.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Checks the palette in two ways: by asking TeamColors for the colour of a side and role, and by
// loading a team deathmatch and reading the colours off bots, name tags and HUD parts. The palette
// is static state backed by the "palette" pref, so the fixture reloads it around each test. Tests
// that look at the scene call StartMatch first, then compare what is drawn with what
// TeamColors::Of returns. The comparison leaves alpha out, because the HUD panels keep an alpha of
// their own.
bool SameRgb(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Hue in degrees of a colour whose strongest channel is red (0 red, 30 orange, 60 yellow).
float WarmHue(const Color& c) { return 60.0f * (c.g - c.b) / (c.r - std::min(c.g, c.b)); }

class TeamColorsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Comes after the base set-up so that the palette is read from the prefs this test runs
        // with, not carried over from an earlier one.
        TeamColors::Load();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        // The store is switched before Load, since Load takes the palette from whatever store is
        // current. The other way round, the static palette would still reflect this test's pref.
        PlayerPrefs::UseMemoryStore();
        TeamColors::Load();
    }
    void StartMatch() {
        // The defaults go in before the scene loads. A test that wants its own pref in the match
        // sets it before calling StartMatch.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().AddService<AnimationService>();
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(3);
    }
    // The reference points into the live Image, so copy the colour if it has to be compared across
    // a palette switch.
    const Color& ImageColour(const char* path) {
        GameObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o->GetComponent<Image>()->color;
    }
    // The body colour of the first bot of a side, and its name tag.
    struct BotLook {
        // Both colours are copies, so a look taken before a switch still holds the old colours
        // afterwards.
        Color body;
        Color nameTag;
    };
    BotLook LookOf(bool blueSide) {
        for (BotTeamTint* t : scene().FindObjectsOfType<BotTeamTint>(true)) {
            // Tints without an enemy or without parts are passed over, because the lines below
            // dereference the enemy and take the front of the parts.
            if (!t->enemy || t->enemy->blue_team != blueSide || t->parts.empty()) continue;
            // A bot has a separate label for each side, so the side decides which one is read.
            WorldLabel* tag = blueSide ? t->enemy->nameText : t->enemy->red_nameText;
            return {t->parts.front()->material->color, tag ? tag->color : Color{}};
        }
        // Records a failure but does not stop the test, which goes on with default colours.
        ADD_FAILURE() << "no bot of that side";
        return {};
    }
};

TEST_F(TeamColorsTest, TheColourBlindPaletteTurnsTheFoesOrangeAndLeavesTheFriendsBlue) {
    const Color blueBody = TeamColors::Of(true, TeamRole::Body);
    const Color redBody = TeamColors::Of(false, TeamRole::Body);
    for (TeamRole role : {TeamRole::Body, TeamRole::Panel, TeamRole::Text}) {
        // Red sits at 0 degrees and orange at 30, so a hue below 15 is nearer to red.
        EXPECT_LT(WarmHue(TeamColors::Of(false, role)), 15.0f) << "red";
    }
    TeamColors::SetPalette(TeamColors::kOrangeBlue);
    EXPECT_EQ(PlayerPrefs::GetInt("palette"), 1);
    for (TeamRole role : {TeamRole::Body, TeamRole::Panel, TeamRole::Text}) {
        const Color foe = TeamColors::Of(false, role);
        // WarmHue holds only where red is the strongest channel, so that is checked before the hue
        // is.
        EXPECT_GT(foe.r, std::max(foe.g, foe.b));
        // The band from 25 to 45 surrounds orange at 30 and shuts out both the reds below 15 and
        // yellow at 60.
        EXPECT_GT(WarmHue(foe), 25.0f) << "orange";
        EXPECT_LT(WarmHue(foe), 45.0f) << "orange";
    }
    EXPECT_TRUE(SameRgb(TeamColors::Of(true, TeamRole::Body), blueBody));
    EXPECT_FALSE(SameRgb(TeamColors::Of(false, TeamRole::Body), redBody));
    TeamColors::SetPalette(TeamColors::kRedBlue);
    EXPECT_TRUE(SameRgb(TeamColors::Of(false, TeamRole::Body), redBody));
}

TEST_F(TeamColorsTest, AStoredPaletteOtherThanZeroOrOneReadsAsZeroWithAWarning) {
    const struct {
        int stored;
        int palette;
        int warnings;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {-1, 0, 1}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("palette", c.stored);
        // A new capture for each case keeps the warning counts from adding up. With 2 stored, the
        // palette reads 0, one warning is logged and the pref stays 2.
        LogCapture log;
        TeamColors::Load();
        EXPECT_EQ(TeamColors::palette(), c.palette) << c.stored;
        EXPECT_EQ(log.Count("palette", LogLevel::Warning), c.warnings) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("palette"), c.stored) << "the stored value is kept";
    }
    LogCapture log;
    TeamColors::SetPalette(5);
    EXPECT_EQ(log.Count("Palette 5 does not exist", LogLevel::Warning), 1);
    // The last case left -1 in the pref, so finding -1 here shows that the refused 5 was not
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("palette"), -1) << "nothing stored";
}

TEST_F(TeamColorsTest, SwitchingMidMatchRepaintsBodiesNameTagsAndScorePanelsAtOnce) {
    StartMatch();
    const BotLook redBefore = LookOf(false);
    EXPECT_TRUE(SameRgb(redBefore.body, TeamColors::Of(false, TeamRole::Body)));
    EXPECT_TRUE(SameRgb(ImageColour("HUD/TdmPanel/RedSide"), TeamColors::Of(false, TeamRole::Panel)));
    const Color blueBody = LookOf(true).body;

    TeamColors::SetPalette(TeamColors::kOrangeBlue);
    // No frame is stepped after the switch, so the repaint has to happen inside SetPalette itself.
    const BotLook redAfter = LookOf(false);
    EXPECT_FALSE(SameRgb(redAfter.body, redBefore.body));
    EXPECT_TRUE(SameRgb(redAfter.body, TeamColors::Of(false, TeamRole::Body)));
    EXPECT_TRUE(SameRgb(redAfter.nameTag, TeamColors::Of(false, TeamRole::Text)));
    EXPECT_FALSE(SameRgb(redAfter.nameTag, redBefore.nameTag));
    EXPECT_TRUE(SameRgb(ImageColour("HUD/TdmPanel/RedSide"), TeamColors::Of(false, TeamRole::Panel)));
    // SameRgb ignores alpha, so a repaint that overwrote it would go unnoticed without this check.
    EXPECT_EQ(ImageColour("HUD/TdmPanel/RedSide").a, 0.85f) << "the panel keeps its own alpha";
    EXPECT_TRUE(SameRgb(LookOf(true).body, blueBody)) << "friends stay blue";
    EXPECT_TRUE(SameRgb(ImageColour("HUD/TdmPanel/BlueSide"), TeamColors::Of(true, TeamRole::Panel)));
}

TEST_F(TeamColorsTest, ScoreboardTitlesAndTheKilledByBannerNameAndWearTheFoesColourOfThePalette) {
    StartMatch();
    const auto text = [&](const char* path) -> Text& { return *scene().Find(path)->GetComponent<Text>(); };
    Text& redTitle = text("HUD/Scoreboard/RedTeam/Title");
    Text& blueTitle = text("HUD/Scoreboard/BlueTeam/Title");
    // The banner is hidden until a death, so it is reached through the HUD.
    Text& killer = *scene().FindObjectOfType<UI>()->killedBy_text;
    // The edge is a sibling of the banner's text, hence the way through the parent.
    const Image& edge = *killer.transform().parent()->Find("Edge")->gameObject().GetComponent<Image>();
    const struct {
        int palette;
        // Red comes a second time to show that the titles and colours also change back.
        const char* foes;
    } cases[] = {{TeamColors::kRedBlue, "RED TEAM"}, {TeamColors::kOrangeBlue, "ORANGE TEAM"}, {TeamColors::kRedBlue, "RED TEAM"}};
    for (const auto& c : cases) {
        TeamColors::SetPalette(c.palette);
        EXPECT_EQ(redTitle.text, c.foes) << c.palette;
        EXPECT_TRUE(SameRgb(redTitle.color, TeamColors::Of(false, TeamRole::Text))) << c.palette;
        EXPECT_EQ(blueTitle.text, "BLUE TEAM") << c.palette;
        EXPECT_TRUE(SameRgb(killer.color, TeamColors::Of(false, TeamRole::Text))) << c.palette;
        EXPECT_TRUE(SameRgb(edge.color, TeamColors::Of(false, TeamRole::Body))) << c.palette;
    }
}

TEST_F(TeamColorsTest, AMatchStartsInTheStoredPalette) {
    // Written ahead of the pref so that the same call in StartMatch no longer meets a fresh store.
    // Nothing here calls Load or SetPalette after the pref is set, so starting the match has to
    // pick the 1 up.
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt("palette", 1);
    StartMatch();
    EXPECT_EQ(TeamColors::palette(), 1);
    EXPECT_TRUE(SameRgb(LookOf(false).body, TeamColors::Of(false, TeamRole::Body)));
    EXPECT_TRUE(SameRgb(ImageColour("HUD/TdmPanel/RedSide"), TeamColors::Of(false, TeamRole::Panel)));
    EXPECT_EQ(scene().Find("HUD/Scoreboard/RedTeam/Title")->GetComponent<Text>()->text, "ORANGE TEAM");
}

}  // namespace
}  // namespace hf::testing
