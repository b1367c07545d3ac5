/*
 * Checks how stored settings are read back when the stored number cannot be used. Each test writes
 * a raw value through PlayerPrefs, reads it through StoredSettings, and compares both the result
 * and the warning in the captured log. A bad value is replaced by a fixed fallback, not moved to
 * the nearest bound. The store is in memory and set up anew around each test, which the check of
 * never-written keys depends on.
 */
#include "game/progression/StoredSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf::testing {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::UseMemoryStore(); }
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(StoredSettingsTest, AQualityOutsideTheLevelsReadsAsTheFirstLaunchLevelWithAWarning) {
    struct Case {
        int32_t stored, read;
        bool warned;
    };
    // The fallback is level 1 on both sides: -1 does not become 0, and 99 does not become the
    // highest level.
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {-1, 1, true}, {99, 1, true},
                          {std::numeric_limits<int32_t>::min(), 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(prefs::quality, c.stored);
        // A new capture for each case keeps an earlier warning from satisfying a later one.
        LogCapture log;
        EXPECT_EQ(StoredSettings::Quality(), c.read);
        EXPECT_EQ(log.Contains("'quality'", LogLevel::Warning), c.warned);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::quality), c.stored) << "the stored value is left alone";
    }
}

TEST_F(StoredSettingsTest, AVolumeOutsideTheMixerRangeOrNotFiniteReadsAsSevenWithAWarning) {
    struct Case {
        float stored, read;
        bool warned;
    };
    // Both ends, 0 and 10, are valid and stay as they are. Outside them the answer is 7, so -1
    // does not turn into silence nor 99 into full volume.
    const Case cases[] = {{7.0f, 7.0f, false}, {0.0f, 0.0f, false}, {10.0f, 10.0f, false}, {-1.0f, 7.0f, true},
                          {99.0f, 7.0f, true}, {std::numeric_limits<float>::infinity(), 7.0f, true},
                          {-std::numeric_limits<float>::infinity(), 7.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetFloat(prefs::volume, c.stored);
        LogCapture log;
        EXPECT_EQ(StoredSettings::Volume(), c.read);
        EXPECT_EQ(log.Contains("'volume'", LogLevel::Warning), c.warned);
    }
}

TEST_F(StoredSettingsTest, MusicAndEffectsLevelsAreBoundedLikeTheVolumeAndAbsentReadsAsFull) {
    struct Case {
        std::string_view key;
        float (*read)();
    };
    const Case keys[] = {{prefs::music, &StoredSettings::MusicVolume}, {prefs::effects, &StoredSettings::EffectsVolume}};
    for (const Case& k : keys) {
        SCOPED_TRACE(std::string(k.key));
        {
            // This has to run before the writes below, since afterwards the key exists and the
            // absent case can no longer be seen.
            LogCapture log;
            EXPECT_EQ(k.read(), 10.0f) << "never moved: full level, not silence";
            EXPECT_EQ(log.Count("Stored setting"), 0);
        }
        const float inRange[] = {0.0f, 3.5f, 10.0f};
        for (float v : inRange) {
            PlayerPrefs::SetFloat(k.key, v);
            EXPECT_EQ(k.read(), v);
        }
        // NaN compares false with everything, so a check written only as below 0 or above 10 would
        // let it through.
        const float outside[] = {-0.5f, 11.0f, std::numeric_limits<float>::quiet_NaN()};
        for (float v : outside) {
            PlayerPrefs::SetFloat(k.key, v);
            LogCapture log;
            EXPECT_EQ(k.read(), 10.0f) << v;
            // Exactly one warning is expected for one read, and it must name the key that was
            // read.
            EXPECT_EQ(log.Count("'" + std::string(k.key) + "'", LogLevel::Warning), 1) << v;
        }
    }
}

}  // namespace
}  // namespace hf::testing
