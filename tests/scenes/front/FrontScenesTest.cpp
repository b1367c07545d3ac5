// The reward scene.
#include <gtest/gtest.h>

#include "game/progression/RewardedItem.h"
#include "platform/core/Core.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

class FrontScenesTest : public GameSceneFixture {
protected:
    Button& FindButton(const std::string& name) {
        for (Button* b : scene().FindObjectsOfType<Button>()) {
            if (b->name() == name) return *b;
        }
        ADD_FAILURE() << "no button " << name;
        static Button* none = nullptr;
        return *none;
    }
};

TEST_F(FrontScenesTest, ThePrizeTurnsAboutItsUpAxisAndClaimingItReturnsToTheMenu) {
    engine().scenes().LoadNow("reward");
    RewardedItem* item = scene().FindObjectOfType<RewardedItem>();
    ASSERT_NE(item, nullptr);
    item->speed = 60.0f;
    Step(30);  // half a second at 60 degrees a second
    EXPECT_NEAR(item->transform().localEulerAngles().y, 30.0f, 0.05f);
    EXPECT_NEAR(item->transform().localEulerAngles().x, 0.0f, 0.05f);
    FindButton("Claim").onClick.Invoke();
    Step();
    EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(FrontScenesTest, TheMenusOnlineButtonOpensTheOnlineLobbyWhichLeadsBack) {
    engine().scenes().LoadNow("menu");
    Step();
    FindButton("Online").onClick.Invoke();
    Step();
    ASSERT_EQ(scene().name(), "online");
    bool offline = false;
    for (const Text* t : scene().FindObjectsOfType<Text>()) offline = offline || t->text == "Offline";
    EXPECT_TRUE(offline) << "the lobby says it is not connected";
    FindButton("Back").onClick.Invoke();
    Step();
    EXPECT_EQ(scene().name(), "menu");
}

}  // namespace
}  // namespace hf::testing
