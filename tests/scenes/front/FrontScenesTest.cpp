// The reward scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/progression/RewardedItem.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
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

// Checks how the reward scene's prize spins and where its claim button sits, and the way from the
// menu to the online lobby and back. Scenes are loaded directly and buttons are fired through
// onClick, so no pointer position matters; one step after a click lets the next scene become
// current. FindButton searches the current scene, so a button has to be looked up again after each
// load.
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
    // The test sets its own speed, so the expected angle does not depend on how the scene is
    // tuned.
    item->speed = 60.0f;
    Step(30);  // half a second at 60 degrees a second
    EXPECT_NEAR(item->transform().localEulerAngles().y, 30.0f, 0.05f);
    EXPECT_NEAR(item->transform().localEulerAngles().x, 0.0f, 0.05f);
    FindButton("Claim").onClick.Invoke();
    Step();
    // The claim leads to "Menu" while the lobby's way back gives "menu", so the spelling matters
    // in these comparisons.
    EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(FrontScenesTest, TheClaimButtonStaysClearOfTheSpinningPrizeAndItsPedestalAtEveryShape) {
    struct Shape { int width, height; };
    for (const Shape shape : {Shape{1280, 720}, Shape{2340, 1080}, Shape{1280, 960}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The shape is set before the load, so the scene is laid out for it from the start.
        Screen::SetResolution(shape.width, shape.height, false);
        engine().scenes().LoadNow("reward");
        Step(30);
        const Camera& eye = *scene().Find("Main Camera")->GetComponent<Camera>();
        const Rect claim = FindButton("Claim").GetComponent<RectTransform>()->GetScreenRect();
        // The box on the screen round every corner of the prize, its gem and the pedestal.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const char* name : {"Prize", "Pedestal"}) {
            for (MeshRenderer* r : scene().Find(name)->GetComponentsInChildren<MeshRenderer>()) {
                const Bounds b = r->worldBounds();
                // Seen at an angle, a box can reach its screen limits at any corner, so all eight
                // are projected.
                for (int corner = 0; corner < 8; ++corner) {
                    // Bits 1, 2 and 4 of the corner number choose the far side in x, y and z:
                    // corner 5 is max x, min y, max z.
                    const Vector3 at{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                     corner & 4 ? b.max().z : b.min().z};
                    const Vector3 p = eye.WorldToScreenPoint(at);
                    // The limits start inverted, left at 1e9 and right at -1e9, so the first
                    // corner replaces them all.
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                    bottom = std::min(bottom, p.y);
                    top = std::max(top, p.y);
                }
            }
        }
        // Two boxes overlap only when their ranges cross on both axes; edges that just touch do
        // not count.
        const bool overlap = left < claim.x + claim.width && claim.x < right && bottom < claim.y + claim.height && claim.y < top;
        EXPECT_FALSE(overlap) << "prize " << left << ".." << right << " x " << bottom << ".." << top;
        EXPECT_GT(bottom, 0.0f) << "the pedestal is on the screen";
    }
    // The resolution outlives the test, so the usual size is put back for the next one.
    Screen::SetResolution(1280, 720, false);
}

TEST_F(FrontScenesTest, TheMenusOnlineButtonOpensTheOnlineLobbyWhichLeadsBack) {
    engine().scenes().LoadNow("menu");
    Step();
    FindButton("Online").onClick.Invoke();
    Step();
    ASSERT_EQ(scene().name(), "online");
    bool offline = false;
    // Any label reading exactly "Offline" will do, whatever its object is called.
    for (const Text* t : scene().FindObjectsOfType<Text>()) offline = offline || t->text == "Offline";
    EXPECT_TRUE(offline) << "the lobby says it is not connected";
    FindButton("Back").onClick.Invoke();
    Step();
    EXPECT_EQ(scene().name(), "menu");
}

}  // namespace
}  // namespace hf::testing
