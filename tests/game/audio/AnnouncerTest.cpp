/*
 * Covers the path of a spoken line: reading a WAV file into a clip, choosing the line for a kill
 * from its time, and playing the clip through the audio service. The WAV bytes are built in
 * memory, so each header field can be spoiled on its own. The announcer's state is static, so the
 * tests start a match or reset it before they rely on it.
 */
#include "game/audio/Announcer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/device/Screen.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A 16-bit PCM RIFF/WAVE file of `frames` frames.
std::string Wav(int channels, int rate, int frames, int bits = 16) {
    // The RIFF size field holds the characters 0000 and no real length; the reader is expected to
    // accept the file all the same.
    std::string b = "RIFF0000WAVEfmt ";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Byte rate and frame size assume two bytes a sample whatever the bits argument says, so the
    // 8-bit case differs from a good file in the bits field alone.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(static_cast<uint16_t>(bits));
    b += "data";
    u32(static_cast<uint32_t>(frames * channels * 2));
    // Samples alternate between -16384 and 16384, which read as -0.5 and 0.5. In stereo the left
    // channel is then -0.5 and the right 0.5, so their mix is 0.
    for (int f = 0; f < frames * channels; ++f) u16(static_cast<uint16_t>(f % 2 ? 16384 : -16384 & 0xFFFF));
    return b;
}

TEST(WavFileTest, ReadsSixteenBitPcmAndRefusesWhatItCannotRead) {
    std::string error;
    const AudioClip mono = WavFile::Parse(Wav(1, 22050, 100), "mono", &error);
    ASSERT_FALSE(mono.empty()) << error;
    EXPECT_EQ(mono.frequency(), 22050);
    EXPECT_EQ(mono.sampleCount(), 100);
    EXPECT_FLOAT_EQ(mono.samples()[0], -0.5f);
    const AudioClip stereo = WavFile::Parse(Wav(2, 44100, 50), "stereo", &error);
    ASSERT_EQ(stereo.sampleCount(), 50);
    EXPECT_FLOAT_EQ(stereo.samples()[0], 0.0f) << "the two channels are mixed down";
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The header still promises 200 bytes of data, but only 190 are left.
    std::string truncated = Wav(1, 8000, 100);
    truncated.resize(truncated.size() - 10);
    const Case bad[] = {{"", "empty"},
                        {"RIFF0000WAVX", "not WAVE"},
                        {Wav(1, 8000, 10, 8), "8-bit"},
                        {Wav(3, 8000, 10), "three channels"},
                        {truncated, "data past the end"},
                        {Wav(1, 8000, 0), "no samples"}};
    for (const Case& c : bad) {
        // Cleared for each case, so a message left by the case before cannot pass for this one's.
        error.clear();
        EXPECT_TRUE(WavFile::Parse(c.bytes, "bad", &error).empty()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    EXPECT_TRUE(WavFile::Load("/nonexistent/herofront.wav", "none", &error).empty());
}

TEST(AnnouncerTest, TheFirstKillIsFirstBloodAndQuickKillsCountUp) {
    Announcer::OnMatchStart();
    struct Case {
        float time;
        const char* line;
    };
    // The first kill also opens the streak, so a second one 2 s later is a double. A fourth quick
    // kill has no line. A gap of 3 s continues a streak, while 16 s starts a new one silently.
    const Case cases[] = {{10.0f, "first_blood"}, {12.0f, "double_kill"}, {13.0f, "triple_kill"}, {14.0f, ""},
                          {30.0f, ""},            {33.0f, "double_kill"}, {50.0f, ""}};
    for (const Case& c : cases) EXPECT_EQ(Announcer::OnPlayerKill(c.time), c.line) << c.time;
    Announcer::OnMatchStart();
    EXPECT_EQ(Announcer::OnPlayerKill(60.0f), "first_blood") << "a new match, a new first blood";
}

// Say needs an audio service and a run that is not headless. The headless flag and the clip folder
// are global, so both are saved here and put back for the tests that follow.
class AnnouncerPlayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio_ = &engine().AddService<AudioService>(std::make_unique<SilentAudioBackend>());
        wasHeadless_ = Application::isHeadless();
        Application::SetHeadless(false);
        savedFolder_ = Announcer::folder();
        Announcer::Reset();
    }
    void TearDown() override {
        Announcer::folder() = savedFolder_;
        Announcer::Reset();
        Application::SetHeadless(wasHeadless_);
        EngineFixture::TearDown();
    }
    AudioService* audio_ = nullptr;
    bool wasHeadless_ = true;
    std::string savedFolder_;
};

TEST_F(AnnouncerPlayTest, ALineIsSpokenOnTheVoiceBusAndMissingClipsAreReportedOnce) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("herofront-announcer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A tenth of a second of sound. The temporary stream closes at the end of the statement, so
    // the file is complete before Say reads it.
    std::ofstream(dir / "victory.wav", std::ios::binary) << Wav(1, 22050, 2205);
    Announcer::folder() = dir.string();
    Load([](Scene&) {});
    EXPECT_TRUE(Announcer::Say("victory"));
    ASSERT_FALSE(audio_->history().empty());
    EXPECT_EQ(audio_->history().back().group, "Voice");
    LogCapture log;
    // Two different clips are missing, yet together they may log one warning.
    EXPECT_FALSE(Announcer::Say("defeat"));
    EXPECT_FALSE(Announcer::Say("fight"));
    EXPECT_EQ(log.Count("Audio: announcer clip", LogLevel::Warning), 1) << "one line, then silence";
    // The victory clip exists and was spoken above, so the refusal below can come only from the
    // headless flag.
    Application::SetHeadless(true);
    const size_t before = audio_->history().size();
    EXPECT_FALSE(Announcer::Say("victory")) << "headless runs stay silent";
    EXPECT_EQ(audio_->history().size(), before);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hf::testing
