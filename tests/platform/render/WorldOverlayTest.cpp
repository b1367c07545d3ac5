/*
 * Checks how labels and bars placed in the world become screen items, and how those are painted.
 * Most tests place components before a default camera, call WorldOverlay::Collect and inspect the
 * position, size, order and fill it returns. The last one goes through the UI frame instead,
 * comparing how much is drawn with the painter installed and after its removal. Since installation
 * outlives a scene, teardown uninstalls before the engine goes.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/render/Camera.h"
#include "platform/render/WorldBar.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldOverlay.h"
#include "platform/ui/UiContext.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

const Vector2 kScreen{1280.0f, 720.0f};

class WorldOverlayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
        GameObject& cam = scene().CreateGameObject("Camera");
        camera = &cam.AddComponent<Camera>();
    }
    void TearDown() override {
        WorldOverlay::Uninstall();
        EngineFixture::TearDown();
    }
    WorldLabel& Label(const std::string& text, const Vector3& at, int layer = 0) {
        GameObject& go = scene().CreateGameObject(text);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        return go.AddComponent<WorldLabel>(text);
    }
    WorldBar& Bar(const Vector3& at, float fill) {
        GameObject& go = scene().CreateGameObject("Bar");
        go.transform().SetPosition(at);
        WorldBar& b = go.AddComponent<WorldBar>();
        b.fill = fill;
        return b;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& item : WorldOverlay::Collect(scene(), kScreen)) out.push_back(item.text);
        return out;
    }
    Camera* camera = nullptr;
};

// Apart from the first, each label breaks a single condition for being shown, so an extra item in
// the result points to the check that let it through.
TEST_F(WorldOverlayTest, LabelsSitWhereTheirObjectProjectsAndOnlyVisibleOnesShow) {
    WorldLabel& ahead = Label("ahead", {0, 0, 10});
    ahead.offset = {0.0f, 1.0f, 0.0f};
    Label("behind", {0, 0, -10});
    Label("too far", {0, 0, 500});
    Label("culled", {0, 0, 10}, 8);
    Label("off screen", {200, 0, 10});
    Label("hidden", {0, 0, 10}).gameObject().SetActive(false);
    Label("", {0, 0, 10});
    camera->cullingMask = LayerMask::Everything & ~LayerMask::Bit(8);

    const auto items = WorldOverlay::Collect(scene(), kScreen);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "ahead");
    const Vector3 expected = camera->WorldToScreenPoint({0.0f, 1.0f, 10.0f}, kScreen);
    EXPECT_NEAR(items[0].center.x, expected.x, 1e-3f);
    EXPECT_NEAR(items[0].center.y, expected.y, 1e-3f);
    // The depth of the object, not the length of the slanted line to the raised label, which would
    // be about 10.05.
    EXPECT_NEAR(items[0].distance, 10.0f, 1e-4f);
    EXPECT_GT(items[0].size.x, items[0].size.y) << "the text's width comes from the font";
}

TEST_F(WorldOverlayTest, TextShrinksWithDistanceWithinItsLimitsAndFarOnesDrawFirst) {
    WorldLabel& near = Label("near", {0, 0, 4});
    WorldLabel& mid = Label("mid", {0, 0, 12});
    WorldLabel& far = Label("far", {0, 0, 70});
    // At 60 degrees and 720 pixels one unit covers about 623.5 / distance pixels. Half a unit is
    // then 78 pixels at 4, cut to 30; 26 at 12, left alone; and 4.5 at 70, raised to 10.
    for (WorldLabel* l : {&near, &mid, &far}) {
        l->minPixelSize = 10.0f;
        l->maxPixelSize = 30.0f;
        l->worldHeight = 0.5f;
    }
    const auto items = WorldOverlay::Collect(scene(), kScreen);
    ASSERT_EQ(items.size(), 3u);
    // Later items are painted over earlier ones, so the nearest text ends up on top.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"far", "mid", "near"}));
    EXPECT_FLOAT_EQ(items[2].size.y, 30.0f) << "near text is capped";
    EXPECT_FLOAT_EQ(items[0].size.y, 10.0f) << "far text stays readable";
    // 0.5 units at 12 units with a 60 degree view on 720 pixels.
    EXPECT_NEAR(items[1].size.y, 0.5f * 720.0f / (2.0f * std::tan(30.0f * Mathf::Deg2Rad) * 12.0f), 0.01f);
}

TEST_F(WorldOverlayTest, BarsKeepTheirShapeAndClampTheirFill) {
    WorldBar& bar = Bar({0, 0, 8}, 1.7f);
    bar.worldSize = {1.0f, 0.1f};
    // Limits wide enough to leave the height of about 8 pixels untouched, so the 10 to 1 ratio
    // comes from worldSize alone.
    bar.minPixelHeight = 1.0f;
    bar.maxPixelHeight = 100.0f;
    auto items = WorldOverlay::Collect(scene(), kScreen);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, WorldOverlayItem::Kind::Bar);
    EXPECT_FLOAT_EQ(items[0].fill, 1.0f);
    EXPECT_NEAR(items[0].size.x / items[0].size.y, 10.0f, 1e-3f);
    // The component keeps the raw value; clamping shows in the collected item, and a change is
    // picked up by the next Collect.
    bar.fill = -0.2f;
    EXPECT_FLOAT_EQ(WorldOverlay::Collect(scene(), kScreen)[0].fill, 0.0f);
}

TEST_F(WorldOverlayTest, TheInstalledPainterDrawsUnderTheUiAndCanBeRemoved) {
    Label("Bot", {0, 0, 10});
    Bar({0, -0.3f, 10}, 0.5f);
    WorldOverlay::Install();
    WorldOverlay::Install();  // a second install is a no-op
    ImDrawData* data = UiContext::BuildFrame(scene(), kScreen, 1.0f / 60.0f);
    ASSERT_NE(data, nullptr);
    // Copied out now because ImGui's draw data is valid only until the next frame begins.
    const int drawn = data->TotalVtxCount;
    EXPECT_GT(drawn, 0);
    // One removal has to be enough after two installs, so installs are not counted.
    WorldOverlay::Uninstall();
    EXPECT_FALSE(WorldOverlay::installed());
    data = UiContext::BuildFrame(scene(), kScreen, 1.0f / 60.0f);
    // Compared with the earlier count and not with zero, which leaves room for anything else the
    // UI may draw.
    EXPECT_LT(data->TotalVtxCount, drawn);
}

}  // namespace
}  // namespace hf::testing
