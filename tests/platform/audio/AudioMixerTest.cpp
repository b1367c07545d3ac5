/*
 * Checks the mixer as a plain object, with no engine or scene: each test builds its own
 * AudioMixer, sets faders, mutes, ducks or named parameters, and reads the outcome back as linear
 * gain. GroupGain multiplies a group's own gain by that of each parent up to Master, so a change
 * high in the tree shows in the groups below it. Calls that are refused return false and log a
 * warning. A LogCapture therefore has to exist before the calls whose warnings it counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace hf::testing {
namespace {

TEST(AudioMixerTest, DefaultLayoutRoutesEveryGroupUpToMaster) {
    AudioMixer mixer;
    struct Case {
        const char* group;
        const char* parent;
    };
    const Case cases[] = {{"SFX", "Master"},   {"UI", "Master"},    {"Music", "Master"}, {"Voice", "Master"},
                          {"Weapons", "SFX"},  {"Impact", "SFX"},   {"Pickup", "SFX"},
                          {"Footsteps", "SFX"}, {"Ambience", "SFX"}};
    for (const auto& c : cases) {
        const int index = mixer.FindGroup(c.group);
        ASSERT_GE(index, 0) << c.group;
        EXPECT_EQ(mixer.groupName(mixer.groupParent(index)), c.parent) << c.group;
        EXPECT_FLOAT_EQ(mixer.GroupGain(index), 1.0f) << c.group << " starts at unity";
    }
    // The root's parent is -1, the same value FindGroup returns for an unknown name. GroupGain
    // treats -1 as silent, so a failed lookup passed straight on gives 0 and not unity.
    EXPECT_EQ(mixer.groupParent(mixer.FindGroup("Master")), -1);
    EXPECT_EQ(mixer.FindGroup("Nope"), -1);
    EXPECT_EQ(mixer.GroupGain(-1), 0.0f);
}

TEST(AudioMixerTest, MusicAndEffectsParametersDriveTheirBusesOnTheLevelScale) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("music", 7.0f));
    ASSERT_TRUE(mixer.SetFloat("effects", 0.0f));
    // Level 7 of 10 follows the quadratic taper: 0.7 × 0.7 = 0.49, with Master still at unity.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.49f, 1e-4f);
    EXPECT_EQ(mixer.GroupGain("Weapons"), 0.0f) << "effects at 0 silence every effect group";
    EXPECT_FLOAT_EQ(mixer.GroupGain("UI"), 1.0f) << "the interface bus is not an effect";
    EXPECT_FLOAT_EQ(mixer.GroupGain("Voice"), 1.0f);
    mixer.SetGroupMute("Master", true);
    EXPECT_EQ(mixer.GroupGain("UI"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Voice"), 0.0f) << "the master mute silences every bus";
    EXPECT_TRUE(mixer.IsGroupMuted("Master"));
}

TEST(AudioMixerTest, ADuckCutsAGroupWithoutTouchingItsFader) {
    AudioMixer mixer;
    mixer.SetFloat("music", 7.0f);
    ASSERT_TRUE(mixer.SetDuck("Music", -6.0206f));
    // The duck is a separate factor on top of the fader: level 7 gives 0.49, and -6.0206 dB halves
    // it to 0.245.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.49f * 0.5f, 1e-4f);
    float level = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("music", level));
    EXPECT_NEAR(level, 7.0f, 1e-4f) << "the player's setting reads back unchanged";
    // A positive duck is held at 0 dB, which also replaces the earlier -6 dB cut.
    mixer.SetDuck("Music", 12.0f);
    EXPECT_FLOAT_EQ(mixer.GetDuck("Music"), 0.0f) << "a duck only ever cuts";
    mixer.SetDuck("Music", -20.0f);
    mixer.Reset();
    EXPECT_FLOAT_EQ(mixer.GetDuck("Music"), 0.0f);
    LogCapture log;
    EXPECT_FALSE(mixer.SetDuck("Nope", -3.0f));
    // NaN is turned away with a warning, whereas the out-of-range 12 dB above was clamped quietly.
    EXPECT_FALSE(mixer.SetDuck("Music", std::nanf("")));
    EXPECT_EQ(log.Count("Audio: mixer duck", LogLevel::Warning), 2);
}

TEST(AudioMixerTest, GroupGainMultipliesTheFadersOnTheWayToMaster) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetGroupVolume("SFX", -6.0206f));
    ASSERT_TRUE(mixer.SetGroupVolume("Impact", -6.0206f));
    // Faders may go above unity: +6.0206 dB doubles, and the UI gain of 2 below shows that the
    // product is not capped at 1.
    ASSERT_TRUE(mixer.SetGroupVolume("Master", 6.0206f));
    EXPECT_NEAR(mixer.GroupGain("Impact"), 0.5f, 1e-4f);   // 2 × 0.5 × 0.5
    EXPECT_NEAR(mixer.GroupGain("Weapons"), 1.0f, 1e-4f);  // 2 × 0.5
    EXPECT_NEAR(mixer.GroupGain("UI"), 2.0f, 1e-4f);
    mixer.SetGroupMute("SFX", true);
    EXPECT_EQ(mixer.GroupGain("Impact"), 0.0f) << "a muted parent silences its children";
    EXPECT_NEAR(mixer.GroupGain("UI"), 2.0f, 1e-4f);
    mixer.SetGroupVolume("Master", -200.0f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Master"), AudioMath::kSilenceDb) << "clamped to the fader range";
    EXPECT_EQ(mixer.GroupGain("UI"), 0.0f);
    // Impact reads 1 only if its own fader, those of SFX and Master, and the SFX mute have all
    // been restored.
    mixer.Reset();
    EXPECT_FLOAT_EQ(mixer.GroupGain("Impact"), 1.0f) << "reset restores faders and mutes";
}

TEST(AudioMixerTest, VolumeParameterDrivesMasterOnTheLevelScale) {
    AudioMixer mixer;
    // Starts at a value the level scale cannot give, so a call that left it unwritten would show.
    float value = -1.0f;
    ASSERT_TRUE(mixer.GetFloat("volume", value));
    EXPECT_FLOAT_EQ(value, 10.0f) << "unity before the game sets it";
    ASSERT_TRUE(mixer.SetFloat("volume", 7.0f));
    // The level scale in decibels is 40 × log10(level / 10), so 7 becomes 40 × log10(0.7) =
    // -6.196.
    EXPECT_NEAR(mixer.GetGroupVolume("Master"), -6.196f, 1e-3f);
    EXPECT_NEAR(mixer.GroupGain("Weapons"), 0.49f, 1e-4f);
    ASSERT_TRUE(mixer.GetFloat("volume", value));
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    mixer.SetFloat("volume", 0.0f);
    EXPECT_EQ(mixer.GroupGain("UI"), 0.0f);
    // Moves the fader without going through the parameter. The next read gives 10 × 10^(-12.0412 /
    // 40) = 5, so the parameter keeps no value of its own that could go stale.
    mixer.SetGroupVolume("Master", -12.0412f);
    ASSERT_TRUE(mixer.GetFloat("volume", value));
    EXPECT_NEAR(value, 5.0f, 1e-3f) << "reads back from the fader";
    ASSERT_TRUE(mixer.ClearFloat("volume"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("UI"), 1.0f);
}

TEST(AudioMixerTest, BadParameterCallsAreRefusedWithAWarningAndChangeNothing) {
    AudioMixer mixer;
    // Moves Master off its default first, so a refused call that reset the fader would be noticed
    // as well as one that changed it.
    mixer.SetFloat("volume", 5.0f);
    const float before = mixer.GetGroupVolume("Master");
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("Volume", 1.0f)) << "names are exact";
    EXPECT_FALSE(mixer.SetFloat("volume", NAN));
    EXPECT_FALSE(mixer.SetFloat("volume", INFINITY));
    EXPECT_FALSE(mixer.SetGroupVolume("Nope", -3.0f));
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume("Master"), before);
    // One warning for each of the four refused setters. The unknown GetFloat comes after the
    // count, so only its false result is checked.
    EXPECT_EQ(log.Count("Audio: mixer", LogLevel::Warning), 4);
    float value = 0.0f;
    EXPECT_FALSE(mixer.GetFloat("nope", value));
}

TEST(AudioMixerTest, NewGroupsAndDecibelParametersCanBeAdded) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("Radio", "SFX"));
    // On the decibel scale the value goes to the fader as it is: -6.0206 means half gain, not a
    // level below zero. Radio inherits that half from its new parent.
    ASSERT_TRUE(mixer.ExposeParameter("sfxVolume", "SFX", MixerParameterScale::Decibels));
    ASSERT_TRUE(mixer.SetFloat("sfxVolume", -6.0206f));
    EXPECT_NEAR(mixer.GroupGain("Radio"), 0.5f, 1e-4f);
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("sfxVolume", value));
    EXPECT_NEAR(value, -6.0206f, 1e-4f);
    LogCapture log;
    EXPECT_FALSE(mixer.AddGroup("Radio", "Master")) << "taken name";
    EXPECT_FALSE(mixer.AddGroup("Orphan", "Nowhere")) << "unknown parent";
    EXPECT_FALSE(mixer.ExposeParameter("volume", "UI", MixerParameterScale::Level)) << "taken parameter";
    EXPECT_EQ(log.Count("Audio: mixer", LogLevel::Warning), 3);
    // Parameters are listed in the order they were added, after the three built-in ones, and the
    // refused duplicate leaves no second entry.
    EXPECT_EQ(mixer.exposedParameters(), (std::vector<std::string>{"volume", "music", "effects", "sfxVolume"}));
}

}  // namespace
}  // namespace hf::testing
