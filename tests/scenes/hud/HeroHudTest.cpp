// The hero's part of the match HUD as the team deathmatch builds it: the health display through
// damage, heal and revive, and a layout that keeps every widget on screen and apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bots/BotBehaviour.h"
#include "game/hud/AmmoGauge.h"
#include "game/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/skills/BagThrower.h"
#include "game/skills/UltiManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/anim/AnimationService.h"
#include "platform/device/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

class HeroHudTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().AddService<AnimationService>();
    }
    void StartMatch() {
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(70);
        player = scene().FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
    }
    // A HUD element's screen rectangle, hidden or not (`path` below the HUD canvas).
    Rect ScreenRect(const std::string& path) {
        GameObject* hud = scene().Find("HUD");
        Transform* t = hud ? hud->transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
    Player* player = nullptr;
};

TEST_F(HeroHudTest, TheHealthBarFollowsDamageHealAndRevive) {
    StartMatch();
    const float max = player->max_hp;
    EXPECT_EQ(player->maxHp_text->text, "/ " + std::to_string(static_cast<int>(max)));
    EXPECT_EQ(player->hp_text->text, std::to_string(static_cast<int>(max)));
    player->GetHit(60.5f);
    EXPECT_EQ(player->hp_text->text, std::to_string(static_cast<int>(std::trunc(max - 60.5f))));
    Step(6);
    // The front bar drops quickly; the trailing one shows what the hit took for a moment.
    EXPECT_LT(player->hpBar->value(), player->hpBackBar->value());
    Step(240);
    EXPECT_NEAR(player->hpBar->value(), (max - 60.5f) / max, 0.02f);
    EXPECT_NEAR(player->hpBackBar->value(), (max - 60.5f) / max, 0.02f);
    Player::heal = true;
    Step(1);
    EXPECT_EQ(player->hp_text->text, std::to_string(static_cast<int>(std::trunc(max - 20.5f))));
    EXPECT_GT(player->healCanvas->alpha, 0.2f);
    // The bots leave, so no shot after the revive moves the bar this test watches.
    for (BotBehaviour* bot : scene().FindObjectsOfType<BotBehaviour>()) bot->parent->SetActive(false);
    player->GetHit(500.0f);
    EXPECT_EQ(player->hp_text->text, "0");
    Step(static_cast<int>(std::lround((Player::kReviveDelay + 0.1) / kFrame)));
    EXPECT_TRUE(Player::alive);
    EXPECT_EQ(player->hp_text->text, std::to_string(static_cast<int>(max)));
    Step(240);
    EXPECT_NEAR(player->hpBar->value(), 1.0f, 0.02f);
}

TEST_F(HeroHudTest, TheUltimateRingStartsFullAndTheDeathHidesTheHealthBar) {
    StartMatch();
    EXPECT_FLOAT_EQ(player->ultiManager->ultiImage->fillAmount, 1.0f);
    GameObject* health = scene().Find("HUD/Health");
    ASSERT_NE(health, nullptr);
    player->GetHit(1000.0f);
    Step(1);
    EXPECT_FALSE(health->activeSelf());
}

TEST_F(HeroHudTest, TheAmmoGaugeEmptiesWithTheShotsTurnsOrangeWhileOverheatedAndRefills) {
    StartMatch();
    for (BotBehaviour* bot : scene().FindObjectsOfType<BotBehaviour>()) bot->parent->SetActive(false);
    WeaponController* gun = player->weaponController;
    ASSERT_NE(gun, nullptr);
    auto* gauge = scene().FindObjectOfType<AmmoGauge>();
    ASSERT_NE(gauge, nullptr);
    Step(2);
    EXPECT_FLOAT_EQ(gauge->fill->fillAmount, 1.0f);
    gun->UseAmmo(gun->maxAmmo * 0.5f);
    Step(1);
    EXPECT_NEAR(gauge->fill->fillAmount, gun->currentAmmoRatio, 1e-5f);
    EXPECT_LT(gauge->fill->fillAmount, 0.6f);
    EXPECT_EQ(gauge->fill->color, gauge->readyColor);
    gun->UseAmmo(gun->maxAmmo);
    Step(2);
    ASSERT_TRUE(gun->weaponLocked);
    EXPECT_EQ(gauge->fill->color, gauge->lockedColor);
    EXPECT_LT(gauge->fill->fillAmount, 0.1f);
    for (int i = 0; i < 3000 && gun->weaponLocked; ++i) Step(1);
    ASSERT_FALSE(gun->weaponLocked);
    Step(1);
    EXPECT_FLOAT_EQ(gauge->fill->fillAmount, 1.0f);
    EXPECT_EQ(gauge->fill->color, gauge->readyColor);
}

// Touch play: the ring button is the "Ulti" button, the bag button throws the bag.
TEST_F(HeroHudTest, TappingTheRingUsesTheUltimateAndTappingTheBagButtonThrowsTheBag) {
    Input::state().SetTouchSupported(true);
    StartMatch();
    Step(60);  // past the start delay
    const auto tap = [this](const std::string& path) {
        const Rect r = ScreenRect(path);
        const Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        ScriptedInput::TouchDown(0, at);
        Step();
        ScriptedInput::TouchUp(0, at);
        Step();
    };
    ASSERT_TRUE(player->ultiManager->ready);
    tap("UltiButton");
    EXPECT_TRUE(player->ultiManager->active);
    EXPECT_EQ(UltiManager::usedCount, 1);
    tap("BagButton");
    EXPECT_EQ(BagThrower::playerThrows, 1);
    Input::state().Reset();
}

// The scoreboard, held open, draws over the hit feedback and the damage numbers (siblings draw
// in order), so neither an arrow nor a number lands on the table.
TEST_F(HeroHudTest, TheScoreboardDrawsOverTheHitFeedbackAndTheDamageNumbers) {
    StartMatch();
    Transform& hud = scene().Find("HUD")->transform();
    Transform* board = hud.Find("Scoreboard");
    ASSERT_NE(board, nullptr);
    for (const char* below : {"HitDirection", "DamageFlash", "DamageNumbers", "HitPopups", "Combo", "Streak", "FirstKill"}) {
        Transform* t = hud.Find(below);
        ASSERT_NE(t, nullptr) << below;
        EXPECT_LT(t->GetSiblingIndex(), board->GetSiblingIndex()) << below;
    }
}

class HeroHudLayoutTest : public HeroHudTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HeroHudLayoutTest, EveryHeroWidgetIsOnScreenAndNoneOverlapsAnother) {
    const int oldWidth = Screen::width();
    const int oldHeight = Screen::height();
    Screen::SetResolution(GetParam().first, GetParam().second, false);
    StartMatch();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const std::vector<std::string> widgets = {"Health", "UltiButton", "BagButton", "Combo"};
    std::vector<Rect> rects;
    for (const std::string& path : widgets) {
        const Rect r = ScreenRect(path);
        EXPECT_GE(r.xMin(), -0.5f) << path;
        EXPECT_GE(r.yMin(), -0.5f) << path;
        EXPECT_LE(r.xMax(), w + 0.5f) << path;
        EXPECT_LE(r.yMax(), h + 0.5f) << path;
        rects.push_back(r);
    }
    // Desktop play: the touch controls, whose FIRE shares the lower right in touch play, are hidden.
    Transform* fire = scene().Find("HUD")->transform().Find("TouchControls/FireButton");
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->gameObject().activeInHierarchy());
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
        }
    }
    Screen::SetResolution(oldWidth, oldHeight, false);
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroHudLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080},
                                           std::pair{1280, 960}));

}  // namespace
}  // namespace hf::testing
