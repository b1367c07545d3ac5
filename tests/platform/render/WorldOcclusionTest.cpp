// World tags, labels and bars behind the level: hidden, faded rather than blinking, and never
// hidden by triggers or by the bodies of characters.
#include "platform/render/WorldOcclusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldBar.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldOverlay.h"
#include "platform/render/WorldTag.h"

namespace hf::testing {
namespace {

// A character's body standing on `feet`, 1.8 tall.
void Character(Scene& s, const Vector3& feet) {
    GameObject& go = s.CreateGameObject("Character");
    go.transform().SetPosition(feet);
    auto& cc = go.AddComponent<CharacterController>();
    cc.SetHeight(1.8f);
    cc.SetRadius(0.4f);
    // Half the height above the feet, so the capsule's lower end rests on the object's position.
    cc.SetCenter(Vector3(0.0f, 0.9f, 0.0f));
}

// The camera stands at the origin and looks along +z.
class WorldOcclusionTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The resolution is shared by the whole process, so it is remembered before the change and
        // put back in TearDown. The size set here matches `screen`, which the overlay is collected
        // for.
        oldWidth = Screen::width();
        oldHeight = Screen::height();
        Screen::SetResolution(1280, 720, false);
        LoadEmpty();
        scene().CreateGameObject("Camera").AddComponent<Camera>();
    }
    void TearDown() override {
        Screen::SetResolution(oldWidth, oldHeight, false);
        PhysicsFixture::TearDown();
    }

    // Builds a tagged object whose label is a child handed to the tag. With `standalone` off the
    // label is shown through the tag and not a second time by itself. The text equals the object's
    // name, which lets Shown and Find look it up.
    GameObject& Tagged(const std::string& name, const Vector3& at) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& label = scene().CreateGameObject("Name", &go.transform()).AddComponent<WorldLabel>(name);
        label.standalone = false;
        go.AddComponent<WorldTag>().names = {&label};
        return go;
    }

    std::vector<WorldOverlayItem> Items() { return WorldOverlay::Collect(scene(), screen); }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& item : Items()) out.push_back(item.text);
        // Collected items come in drawing order, which depends on distance; sorting makes the list
        // comparable by name alone.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Empty means the item is not drawn at all; an item that is still fading is returned with its
    // alpha.
    std::optional<WorldOverlayItem> Find(const std::string& text) {
        for (auto& item : Items()) {
            if (item.text == text) return item;
        }
        return std::nullopt;
    }

    const Vector2 screen{1280.0f, 720.0f};
    int oldWidth = 0;
    int oldHeight = 0;
};

TEST_F(WorldOcclusionTest, OnlySolidLevelCollidersOnTheSightLineHideATag) {
    constexpr int kPassLayer = 9;
    // Takes layers 2 and 9 out of the occluders. The Zone box below stays on layer 0, so it is its
    // trigger flag alone that lets the sight line through.
    WorldOcclusion::Of(scene()).occluderMask = ~LayerMask::Bit(2) & ~LayerMask::Bit(kPassLayer);
    // The viewer stands inside its own body, which must not hide anything either.
    Character(scene(), {0.0f, -1.5f, 0.0f});
    // The obstacle builders capture nothing, which is what lets the lambdas convert to plain
    // function pointers; kPassLayer can be used inside them because it is a compile-time constant.
    struct Case {
        const char* name;
        bool shown;
        void (*obstacles)(Scene&, const Vector3& midway);
    };
    const Case cases[] = {
        {"Open", true, [](Scene&, const Vector3&) {}},
        {"Walled", false, [](Scene& s, const Vector3& m) { Box(s, "Wall", m, {1, 1, 0.5f}); }},
        {"Zone", true,
         [](Scene& s, const Vector3& m) { Box(s, "Zone", m, {1, 1, 0.5f}, 0, true); }},
        {"Unmasked", true,
         [](Scene& s, const Vector3& m) { Box(s, "Glass", m, {1, 1, 0.5f}, kPassLayer); }},
        {"Crowd", true, [](Scene& s, const Vector3& m) { Character(s, m - Vector3(0, 0.9f, 0)); }},
        {"CrowdThenWall", false,
         [](Scene& s, const Vector3& m) {
             // The body stands halfway, at z = 8, and the wall behind it at z = 12, before the tag
             // at 16. A check that stopped at the first hit would find the character and wrongly
             // show the tag. Lowering the feet by 0.9 puts the middle of the body on the sight
             // line.
             Character(s, m - Vector3(0, 0.9f, 0));
             Box(s, "Wall", m * 1.5f, {1.5f, 1.5f, 0.5f});
         }},
    };
    std::vector<std::string> expected;
    float x = -10.0f;
    for (const Case& c : cases) {
        // Apart on the screen, so none crowds another out.
        const Vector3 at{x, 0.0f, 16.0f};
        x += 4.0f;
        GameObject& go = Tagged(c.name, at);
        // Its own hit volume around the anchor: a trigger, as bots carry.
        go.AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f)).SetIsTrigger(true);
        // Tags are 4 units apart, so obstacles at half the distance are 2 apart and one unit wide:
        // none reaches into a neighbour's sight line.
        c.obstacles(scene(), at * 0.5f);
        if (c.shown) expected.push_back(c.name);
    }
    std::sort(expected.begin(), expected.end());
    Step();
    EXPECT_EQ(Shown(), expected);
}

TEST_F(WorldOcclusionTest, ATagLeavingTheWallFadesInAndOneGoingBehindItFadesOut) {
    // The wall covers x from -2 to 2 at z = 5. A sight line to x = 6 at z = 10 passes that depth
    // at x = 3, one unit clear of it, while one to x = 0 goes straight through.
    Box(scene(), "Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    GameObject& bot = Tagged("Bot", {0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_FALSE(Find("Bot")) << "behind the wall from the first frame it is seen, not fading from shown";

    bot.transform().SetPosition({6.0f, 0.0f, 10.0f});
    Step();
    auto item = Find("Bot");
    ASSERT_TRUE(item) << "out from behind the wall";
    EXPECT_GT(item->alpha, 0.0f);
    EXPECT_LT(item->alpha, 0.5f) << "fading in, not popping up";
    // Twelve more steps are enough to finish the fade in either direction.
    Step(12);
    ASSERT_TRUE(Find("Bot"));
    EXPECT_FLOAT_EQ(Find("Bot")->alpha, 1.0f);

    bot.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    item = Find("Bot");
    ASSERT_TRUE(item) << "one frame behind a door's edge does not blink it away";
    EXPECT_GT(item->alpha, 0.5f);
    Step(12);
    // Once the fade ends the item leaves the list; it does not stay there with an alpha of 0.
    EXPECT_FALSE(Find("Bot"));
}

TEST_F(WorldOcclusionTest, AskingAgainInTheSameFrameGivesTheSameAnswer) {
    Box(scene(), "Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    GameObject& bot = Tagged("Bot", {6.0f, 0.0f, 10.0f});
    Step();
    ASSERT_TRUE(Find("Bot"));
    // Moved without a step in between, so the frame is still the one in which the tag was found
    // clear. The full alpha also shows that a tag first seen in the open starts out opaque and
    // does not fade in.
    bot.transform().SetPosition({0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(Find("Bot")) << "one ray per frame: the painter and a screenshot of one frame agree";
    EXPECT_FLOAT_EQ(Find("Bot")->alpha, 1.0f);
}

TEST_F(WorldOcclusionTest, StandaloneLabelsAndBarsHideBehindWallsToo) {
    Box(scene(), "Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    auto place = [&](const char* name, const Vector3& at) -> GameObject& {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPosition(at);
        return go;
    };
    place("HiddenLabel", {0.0f, 0.5f, 10.0f}).AddComponent<WorldLabel>("Hidden");
    place("HiddenBar", {0.0f, -0.5f, 10.0f}).AddComponent<WorldBar>();
    place("ClearLabel", {6.0f, 0.5f, 10.0f}).AddComponent<WorldLabel>("Clear");
    place("ClearBar", {6.0f, -0.5f, 10.0f}).AddComponent<WorldBar>();
    Step();
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    // Objects at x = 0 project onto the middle column, x = 640, so a strict comparison tells them
    // from those at x = 6.
    for (const auto& item : items) EXPECT_GT(item.center.x, screen.x * 0.5f) << "only the ones beside the wall";
}

TEST_F(WorldOcclusionTest, SwitchedOffEveryTagShowsWhateverIsInTheWay) {
    Box(scene(), "Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    Tagged("Bot", {0.0f, 0.0f, 10.0f});
    // Same layout as the hidden tag in the fading test, so the switch is the one thing that can
    // make it visible.
    WorldOcclusion::Of(scene()).enabled = false;
    Step();
    EXPECT_TRUE(Find("Bot"));
}

}  // namespace
}  // namespace hf::testing
