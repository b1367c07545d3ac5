/*
 * Checks that screen resolution and quality level accept valid values and answer bad ones with a
 * warning. Both are static settings, so each test stores the current value and restores it at the
 * end.
 */
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace hf::testing {
namespace {

TEST(ScreenTest, HeadlessResolutionsAreSortedAndASetResolutionIsReported) {
    const auto list = Screen::resolutions();
    ASSERT_FALSE(list.empty());
    // The order is by pixel count, and sizes with equal counts may be neighbours.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].width * list[i - 1].height, list[i].width * list[i].height);
    const Resolution before = Screen::currentResolution();
    const bool wasFull = Screen::fullScreen();
    Screen::SetResolution(1024, 768, true);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_TRUE(Screen::fullScreen());
    LogCapture log;
    // One zero dimension rejects the whole call, so width stays at 1024.
    Screen::SetResolution(0, 768, false);
    EXPECT_EQ(Screen::width(), 1024) << "a zero size is ignored";
    EXPECT_TRUE(log.Contains("ignored resolution", LogLevel::Warning));
    Screen::SetResolution(before.width, before.height, wasFull);
}

TEST(QualitySettingsTest, LevelsOutsideTheListAreClampedWithAWarning) {
    const int before = QualitySettings::GetQualityLevel();
    const int last = static_cast<int>(QualitySettings::names().size()) - 1;
    struct Case {
        int asked;
        int kept;
        bool warns;
    };
    // Both ends of the list are accepted silently. One step outside is pulled to the nearest end
    // and warned about: -1 gives 0, last + 1 gives last.
    const Case cases[] = {{0, 0, false}, {last, last, false}, {-1, 0, true}, {last + 1, last, true}};
    for (const Case& c : cases) {
        LogCapture log;
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.kept) << c.asked;
        EXPECT_EQ(log.Contains("Quality level", LogLevel::Warning), c.warns) << c.asked;
    }
    QualitySettings::SetQualityLevel(before);
}

}  // namespace
}  // namespace hf::testing
