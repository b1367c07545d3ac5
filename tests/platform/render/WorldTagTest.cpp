// Name tags: one piece painted from the game's labels and bar, sized and faded by distance,
// thinned where they crowd, kept off the HUD.
#include "platform/render/WorldTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldOverlay.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Holds what every tag test needs: an empty scene with one camera and a screen of known size, so
// that positions in the world can be turned into pixels by hand.
class WorldTagTest : public EngineFixture {
protected:
    // The old screen size is saved before it is replaced, and the new one equals the size passed
    // to Collect below. The camera is added after LoadEmpty so that it belongs to the fresh scene.
    void SetUp() override {
        EngineFixture::SetUp();
        oldWidth = Screen::width();
        oldHeight = Screen::height();
        Screen::SetResolution(1280, 720, false);
        LoadEmpty();
        camera = &scene().CreateGameObject("Camera").AddComponent<Camera>();
    }
    // Gives the screen its old size back, so that later tests do not inherit 1280 by 720.
    void TearDown() override {
        Screen::SetResolution(oldWidth, oldHeight, false);
        EngineFixture::TearDown();
    }

    // A participant's tag as the game builds it: a name label, a number and a bar sprite.
    WorldTag& Tag(const std::string& name, const Vector3& at, float fill = 1.0f) {
        // The tag object is the parent of its labels and bar, so placing it places the whole tag.
        GameObject& go = scene().CreateGameObject("Tag " + name);
        go.transform().SetPosition(at);
        auto label = [&](const std::string& text) {
            auto& l = scene().CreateGameObject("Label", &go.transform()).AddComponent<WorldLabel>(text);
            // Without this the label could be collected as an item of its own, and the tag's text
            // would show twice.
            l.standalone = false;
            return &l;
        };
        WorldTag& tag = go.AddComponent<WorldTag>();
        // The blank label comes first on purpose: the tag has to pass over it and take the next
        // name.
        tag.names = {label(" "), label(name)};
        tag.value = label("73");
        GameObject& bar = scene().CreateGameObject("Bar", &go.transform());
        // The fill travels as the bar's local x scale: a scale of 0.25 is expected back as a fill
        // of 0.25.
        bar.transform().SetLocalScale({fill, 1.0f, 1.0f});
        auto& sprite = bar.AddComponent<SpriteRenderer>();
        sprite.color = Color{0.2f, 0.4f, 1.0f, 1.0f};
        // The sprite does not draw itself. The tag still takes its colour and scale from it.
        sprite.SetEnabled(false);
        tag.bar = &sprite;
        return tag;
    }
    // Collects anew on each call, so a test that changes the scene sees the change in its next
    // call. Items of other kinds are dropped.
    std::vector<WorldOverlayItem> Tags() {
        std::vector<WorldOverlayItem> out;
        for (auto& item : WorldOverlay::Collect(scene(), screen)) {
            if (item.kind == WorldOverlayItem::Kind::Tag) out.push_back(item);
        }
        return out;
    }
    const Vector2 screen{1280.0f, 720.0f};
    // Not owned: the scene keeps the camera, and this stays null until SetUp has run.
    Camera* camera = nullptr;
    int oldWidth = 0;
    int oldHeight = 0;
};

TEST_F(WorldTagTest, ATagIsOnePieceOfTheNameTheNumberAndTheFillAndItsLabelsDoNotShowAlone) {
    Tag("Ada", {0, 0, 10}, 0.25f);
    const auto items = WorldOverlay::Collect(scene(), screen);
    ASSERT_EQ(items.size(), 1u) << "only the tag: its labels are painted inside it";
    const WorldOverlayItem& tag = items[0];
    EXPECT_EQ(tag.kind, WorldOverlayItem::Kind::Tag);
    EXPECT_EQ(tag.text, "Ada") << "the first name with visible text";
    EXPECT_EQ(tag.value, "73");
    EXPECT_FLOAT_EQ(tag.fill, 0.25f);
    EXPECT_EQ(tag.barColor, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
    EXPECT_GT(tag.size.y, tag.textSize * 1.5f) << "the bar sits under the name";
    EXPECT_GE(tag.size.x, tag.textSize * 4.0f) << "the bar is wide enough for its number";
}

TEST_F(WorldTagTest, ATagShrinksWithDistanceFadesFarAwayAndIsGonePastItsRange) {
    // Apart on the screen, so none crowds another.
    const std::pair<float, float> tags[] = {{4.0f, -0.5f}, {14.0f, -0.15f}, {40.0f, 0.2f}, {60.0f, 0.5f}};
    for (const auto& [z, across] : tags) {
        // Multiplying by z keeps x / z equal to `across`, so the spacing on the screen does not
        // depend on depth. The tag at 40 stands at x = 8, which is 0.2 of its depth.
        WorldTag& t = Tag("T" + std::to_string(static_cast<int>(z)), {z * across, 0, z});
        t.fadeStart = 30.0f;
        t.maxDistance = 50.0f;
    }
    auto items = Tags();
    ASSERT_EQ(items.size(), 3u) << "the tag at 60 is out of range";
    // Nearest first, because the checks below go by position in the list: 4, 14, then 40.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    EXPECT_GT(items[0].textSize, items[1].textSize);
    // Equality is allowed here, as the text may already have reached a smallest size.
    EXPECT_GE(items[1].textSize, items[2].textSize);
    EXPECT_FLOAT_EQ(items[0].alpha, 1.0f);
    EXPECT_FLOAT_EQ(items[1].alpha, 1.0f);
    // The fade runs from 30 to 50, so at 40 the alpha is (50 - 40) / (50 - 30) = 0.5.
    EXPECT_NEAR(items[2].alpha, 0.5f, 1e-3f) << "halfway through its fade";
}

TEST_F(WorldTagTest, TagsThatCrowdEachOtherThinToTheNearestWhileSeparateOnesAllShow) {
    // The first three have x / z of 0, about 0.002 and about 0.004, so they land almost on one
    // spot. "Aside" has 6 / 20 = 0.3 and stands well apart.
    Tag("Near", {0.0f, 0.0f, 20.0f});
    Tag("Behind", {0.05f, 0.05f, 24.0f});
    Tag("Further", {0.1f, 0.0f, 28.0f});
    Tag("Aside", {6.0f, 0.0f, 20.0f});
    std::vector<std::string> shown;
    for (const auto& t : Tags()) shown.push_back(t.text);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Aside", "Near"}));
    // Names are unique here, so comparing texts is enough to skip a tag's comparison with itself.
    for (const auto& a : Tags()) {
        for (const auto& b : Tags()) {
            if (a.text != b.text) {
                EXPECT_FALSE(WorldOverlay::Area(a).Overlaps(WorldOverlay::Area(b)));
            }
        }
    }
}

TEST_F(WorldTagTest, NoTagIsPaintedOverAHudWidget) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene(), "HUD", {1280.0f, 720.0f});
    RectTransform& clock = UiBuilder::CreateRect(canvas, "Clock", {200.0f, 80.0f});
    clock.SetAnchor({0.5f, 0.5f});
    clock.anchoredPosition = {0.0f, 100.0f};
    clock.gameObject().AddComponent<WorldOverlayBlocker>();
    // One tag lands on the widget's rect, one below it.
    const float z = 20.0f;
    // At depth z the view is 2 * tan(fov / 2) * z units high. Dividing by the 720 pixels of the
    // screen gives the world size of one pixel at that depth.
    const float unitsPerPixel = 2.0f * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad) * z / screen.y;
    const Vector3 under{0.0f, 100.0f * unitsPerPixel, z};
    const Vector3 clear{0.0f, -110.0f * unitsPerPixel, z};
    // Checks the conversion before relying on it: the screen centre is at 360 and y grows upwards,
    // so 100 pixels above it is 460. The clear tag aims at 360 - 110 = 250.
    ASSERT_NEAR(camera->WorldToScreenPoint(under, screen).y, 460.0f, 1.0f);
    Tag("Covered", under);
    Tag("Clear", clear);
    const Rect widget = clock.GetScreenRect();
    const auto items = Tags();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Clear");
    EXPECT_FALSE(WorldOverlay::Area(items[0]).Overlaps(widget));

    // Only the widget's state changes, so the second tag coming back shows that the widget alone
    // kept it off.
    clock.gameObject().SetActive(false);
    EXPECT_EQ(Tags().size(), 2u) << "a hidden widget keeps nothing off";
}

}  // namespace
}  // namespace hf::testing
