/*
 * Measures text and builds UI frames in memory, then looks at the draw data and at which painters
 * ran. No window or GPU is involved.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/ui/UiContext.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class UiContextTest : public EngineFixture {};

TEST_F(UiContextTest, MeasuresTextAndRunsPaintersInOrderWithoutAGpu) {
    const Vector2 small = UiContext::MeasureText("Herofront", 16.0f);
    const Vector2 big = UiContext::MeasureText("Herofront", 32.0f);
    EXPECT_GT(small.x, 30.0f);
    EXPECT_NEAR(big.x, small.x * 2.0f, 1.0f);
    EXPECT_GT(UiContext::MeasureText("Herofront", 16.0f, true).x, small.x) << "bold is wider";

    std::vector<int> order;
    // Added first but with the higher number, so the expected order can come only from the numbers
    // and not from the order of registration.
    const int late = UiContext::AddPainter(10, [&](Scene&, ImDrawList& dl, const Vector2&) {
        order.push_back(10);
        dl.AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32(255, 0, 0, 255));
    });
    const int early = UiContext::AddPainter(1, [&](Scene&, ImDrawList&, const Vector2&) { order.push_back(1); });
    Scene& s = LoadEmpty();
    ImDrawData* data = UiContext::BuildFrame(s, {640.0f, 480.0f}, 1.0f / 60.0f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 10}));
    EXPECT_GT(data->TotalVtxCount, 0);
    // Painters are registered statically and these capture local variables by reference, so they
    // must be gone before the test returns.
    UiContext::RemovePainter(late);
    UiContext::RemovePainter(early);
    order.clear();
    UiContext::BuildFrame(s, {640.0f, 480.0f}, 1.0f / 60.0f);
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace hf::testing
