#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMath.h"

namespace hf::testing {
namespace {

using namespace AudioMath;

TEST(AudioMathTest, DistanceRollOffIsFullInsideMinimumThenInverseAndHeldPastMaximum) {
    struct Case {
        float distance, minDistance, maxDistance, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 500.0f, 1.0f},     // at the source
        {0.5f, 1.0f, 500.0f, 1.0f},     // inside the minimum distance
        {2.0f, 1.0f, 500.0f, 0.5f},     // twice the minimum: half the amplitude (-6 dB)
        {12.0f, 3.0f, 500.0f, 0.25f},   // impact sounds roll off from 3
        {1000.0f, 1.0f, 100.0f, 0.01f}, // held at the maximum distance
        {5.0f, 10.0f, 2.0f, 1.0f},      // a maximum below the minimum is the minimum
        {1.0f, 0.0f, 500.0f, 0.01f},    // a zero minimum is taken as 0.01
        {NAN, 1.0f, 50.0f, 0.02f},      // no distance at all: as far as it gets
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DistanceAttenuation(c.distance, c.minDistance, c.maxDistance), c.expected, 1e-5f)
            << "d=" << c.distance << " min=" << c.minDistance << " max=" << c.maxDistance;
    }
}

TEST(AudioMathTest, SpatialBlendMixesDistanceInLinearly) {
    struct Case {
        float blend, attenuation, expected;
    };
    const Case cases[] = {
        {0.0f, 0.1f, 1.0f},    // 2D ignores distance
        {1.0f, 0.1f, 0.1f},    // 3D takes it fully
        {0.5f, 0.2f, 0.6f},    // halfway
        {2.0f, 0.25f, 0.25f},  // blend clamped to 1
        {-1.0f, 0.25f, 1.0f},  // and to 0
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SpatialGain(c.blend, c.attenuation), c.expected, 1e-6f) << "blend " << c.blend;
    }
}

TEST(AudioMathTest, PanningFollowsTheSourceOnlyAsFarAsTheBlendSays) {
    const Vector3 right{4.0f, 0.0f, 0.0f};
    EXPECT_EQ(PanDirection(right, 0.0f), Vec3::zero) << "2D is centred";
    EXPECT_EQ(PanDirection(Vec3::zero, 1.0f), Vec3::zero) << "a sound at the ears is centred";
    const Vector3 full = PanDirection(right, 1.0f);
    EXPECT_NEAR(full.x, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(full), 1.0f, 1e-6f);
    const Vector3 half = PanDirection(right, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(half.x, half.z, 1e-6f) << "halfway between ahead and right";
    EXPECT_GT(half.x, 0.0f);
    EXPECT_EQ(PanDirection({0.0f, 0.0f, -3.0f}, 0.5f), Vec3::zero) << "behind at half blend passes the centre";
    const Vector3 behind = PanDirection({0.0f, 0.0f, -3.0f}, 1.0f);
    EXPECT_NEAR(behind.z, -1.0f, 1e-6f);
}

TEST(AudioMathTest, VolumeLevelTaperMapsTheSliderOntoDecibels) {
    struct Case {
        float level, decibels;
    };
    const Case cases[] = {
        {10.0f, 0.0f},
        {7.0f, -6.196f},  // first-launch setting
        {5.0f, -12.041f},
        {1.0f, -40.0f},
        {0.1f, kSilenceDb},
        {0.0f, kSilenceDb},
        {-3.0f, kSilenceDb},
        {25.0f, 0.0f},  // clamped to the top of the scale
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LevelToDb(c.level), c.decibels, 1e-3f) << "level " << c.level;
    }
    for (float level : {0.5f, 3.0f, 7.0f, 9.5f}) {
        EXPECT_NEAR(DbToLevel(LevelToDb(level)), level, 1e-4f) << "round trip of " << level;
        EXPECT_NEAR(DbToGain(LevelToDb(level)), (level / 10.0f) * (level / 10.0f), 1e-5f) << "quadratic taper";
    }
    EXPECT_EQ(DbToLevel(kSilenceDb), 0.0f);
}

TEST(AudioMathTest, DecibelsAndGainConvertBothWaysWithinTheFaderRange) {
    EXPECT_FLOAT_EQ(DbToGain(0.0f), 1.0f);
    EXPECT_NEAR(DbToGain(-6.0206f), 0.5f, 1e-5f);
    EXPECT_NEAR(DbToGain(20.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(DbToGain(60.0f), 10.0f, 1e-4f) << "clamped at +20 dB";
    EXPECT_EQ(DbToGain(kSilenceDb), 0.0f);
    EXPECT_EQ(DbToGain(NAN), 0.0f);
    EXPECT_NEAR(GainToDb(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(GainToDb(0.0f), kSilenceDb);
    EXPECT_EQ(GainToDb(1e-9f), kSilenceDb);
}

}  // namespace
}  // namespace hf::testing
