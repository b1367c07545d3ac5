/*
 * Builds ImGui draw lists by hand, one triangle per letter of a case string, and checks how
 * OverlayBatch::Runs cuts a draw command into consecutive stretches of plain and textured
 * triangles. The cases differ only in texture coordinates and in whether the command uses the
 * atlas. The runs must match the expected ones in number, order and content.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <vector>

#include "platform/render/gl/OverlayBatch.h"
#include "platform/ui/UiContext.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class OverlayBatchTest : public EngineFixture {};

struct RunCase {
    const char* name;
    const char* triangles;  // one letter a triangle: p plain, t textured, m mixed (one textured corner)
    bool onAtlas;
    std::vector<OverlayBatch::Run> runs;
};

TEST_F(OverlayBatchTest, SplitsACommandIntoPlainAndTexturedRuns) {
    // Runs count triangles, not indices: in "pptttp" the two plain ones give {0, 2}, the three
    // textured start at 2, and the last plain one stands at 5.
    const RunCase cases[] = {
        {"all plain", "ppp", true, {{0, 3, true}}},
        {"text between shapes", "pptttp", true, {{0, 2, true}, {2, 3, false}, {5, 1, true}}},
        {"one textured corner is enough", "pmp", true, {{0, 1, true}, {1, 1, false}, {2, 1, true}}},
        {"another texture is never plain", "ppt", false, {{0, 3, false}}},
        {"empty", "", true, {}},
    };
    // ImGui::GetIO below needs a current context, so this comes first.
    UiContext::Ensure();
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImVec2 glyph(white.x + 0.25f, white.y + 0.25f);
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImDrawList list(ImGui::GetDrawListSharedData());
        for (const char* t = c.triangles; *t; ++t) {
            for (int k = 0; k < 3; ++k) {
                const bool textured = *t == 't' || (*t == 'm' && k == 1);
                list.VtxBuffer.push_back(ImDrawVert{ImVec2(static_cast<float>(k), 0.0f), textured ? glyph : white, 0xffffffffu});
                list.IdxBuffer.push_back(static_cast<ImDrawIdx>(list.VtxBuffer.Size - 1));
            }
        }
        // The offsets stay at zero, so the command covers the list from its first index.
        ImDrawCmd cmd;
        cmd.ElemCount = static_cast<unsigned int>(list.IdxBuffer.Size);
        ImVector<OverlayBatch::Run> runs;
        OverlayBatch::Runs(list, cmd, c.onAtlas, white, runs);
        ASSERT_EQ(static_cast<size_t>(runs.Size), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(runs[static_cast<int>(i)].first, c.runs[i].first) << "run " << i;
            EXPECT_EQ(runs[static_cast<int>(i)].count, c.runs[i].count) << "run " << i;
            EXPECT_EQ(runs[static_cast<int>(i)].plain, c.runs[i].plain) << "run " << i;
        }
    }
}

}  // namespace
}  // namespace hf::testing
