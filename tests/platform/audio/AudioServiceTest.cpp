/*
 * Runs the audio service frame by frame inside a test engine, on a silent backend that keeps the
 * voices it is given. A typical test loads a scene with a listener, starts sounds through the
 * service or an AudioSource, steps some frames, and reads the live voices, their gains and the
 * play history. Starting and stopping show at once, but changes to the mixer, positions or
 * listeners reach playing voices only after a Step. The mixer and the time scale are global state
 * that the service shares with the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestScene.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/device/Screen.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class AudioServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The engine has to exist before a service can be added to it, so the base set-up runs
        // first.
        StartAudio(settings_);
    }
    void StartAudio(AudioServiceSettings settings) {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on the service owns the backend, so silent_ is valid only while the backend lives.
        silent_ = backend.get();
        audio_ = &engine().AddService<AudioService>(std::move(backend), settings);
    }
    // The only voice playing; fails the test when there is not exactly one.
    VoiceInfo OnlyVoice() {
        // The size check does not end the test, so an empty list yields a default VoiceInfo
        // instead of reading past the end.
        const auto v = audio_->voices();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? VoiceInfo{} : v.front();
    }
    float GainOf(VoiceId id) {
        for (const auto& v : audio_->voices()) {
            if (v.id == id) return v.gain;
        }
        ADD_FAILURE() << "voice " << id << " is not playing";
        // No real gain is negative, so the caller's own comparison fails too.
        return -1.0f;
    }

    AudioServiceSettings settings_;
    SilentAudioBackend* silent_ = nullptr;
    AudioService* audio_ = nullptr;
};

class ThreeVoiceAudioTest : public AudioServiceTest {
protected:
    // The limit is set in the constructor because googletest runs it before SetUp, which is where
    // the settings are handed to the service. Setting it in a test body would be too late.
    ThreeVoiceAudioTest() { settings_.maxVoices = 3; }
};

class ThreeCopiesAudioTest : public AudioServiceTest {
protected:
    // Limits the copies of one clip, not the voices as a whole, and leaves the total at its
    // default.
    ThreeCopiesAudioTest() { settings_.maxVoicesPerClip = 3; }
};

using NoAudioServiceTest = EngineFixture;

TEST_F(AudioServiceTest, WithoutADeviceOrWhenHeadlessItRunsSilentAndSaysSoOnce) {
    struct Case {
        bool headless;
        const char* device;
        const char* line;
    };
    // The second case asks for a device that does not exist, so the fallback is exercised even on
    // a machine with working speakers.
    const Case cases[] = {
        {true, "", "Audio: headless, running silent"},
        {false, "herofront-no-such-output-device", "Audio: no output device, running silent"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto backend = AudioService::OpenBackend(c.headless, c.device);
        ASSERT_TRUE(backend);
        EXPECT_TRUE(backend->silent()) << c.line;
        EXPECT_EQ(log.Count(c.line, LogLevel::Info), 1);
        // Counts by the bare prefix, so any additional line from the audio code would make the
        // total more than one.
        EXPECT_EQ(log.Count("Audio:"), 1) << "one line, no matter what the library tried";
    }
}

TEST(AudioServiceDefaultTest, AHeadlessApplicationGetsTheSilentBackend) {
    // The headless flag is global to the process, so its old value is kept and put back for the
    // tests that follow. The inner block ends first, so the service is gone before the flag
    // changes again.
    const bool was = Application::isHeadless();
    Application::SetHeadless(true);
    {
        LogCapture log;
        AudioService audio;
        EXPECT_TRUE(audio.silent());
        EXPECT_EQ(audio.backend().name(), "silent");
        EXPECT_EQ(log.Count("Audio: headless, running silent"), 1);
    }
    Application::SetHeadless(was);
}

TEST_F(AudioServiceTest, AUiClickIsRecordedWithItsClipGroupAndVolume) {
    Load([](Scene& s) { AddListener(s, {5.0f, 0.0f, 0.0f}); });
    ASSERT_TRUE(AudioSource::PlayClipAtPoint(ClipLibrary::Get("ui_click"), Vec3::zero, 0.8f, "UI", 0.0f));
    // The history entry is written when the sound starts, so no frame has to run first. The voice
    // already has its mixed gain at this point too.
    ASSERT_EQ(audio_->history().size(), 1u);
    const PlayedSound& played = audio_->history().back();
    EXPECT_EQ(played.clip, "ui_click");
    EXPECT_EQ(played.group, "UI");
    EXPECT_FLOAT_EQ(played.volume, 0.8f);
    EXPECT_FALSE(played.fromSource);
    const VoiceInfo v = OnlyVoice();
    EXPECT_FLOAT_EQ(v.gain, 0.8f) << "a 2D sound ignores the distance to the listener";
    EXPECT_EQ(v.direction, Vec3::zero);
    // What the silent backend was told is what the service mixed.
    ASSERT_EQ(silent_->voiceCount(), 1);
    EXPECT_EQ(silent_->voices().begin()->second.clip.name(), "ui_click");
    EXPECT_FLOAT_EQ(silent_->voices().begin()->second.output.gain, 0.8f);

    // Changes Master after the click has started. The following Step remixes it to 0.8 × 0.49 =
    // 0.392, in the service and in the backend alike.
    AudioMixer::main().SetFloat("volume", 7.0f);
    Step();
    EXPECT_NEAR(OnlyVoice().gain, 0.8f * 0.49f, 1e-4f) << "the mixer reaches voices already playing";
    EXPECT_NEAR(silent_->voices().begin()->second.output.gain, 0.8f * 0.49f, 1e-4f);
}

TEST_F(AudioServiceTest, TheAnnouncerDucksTheMusicWhileItSpeaksAndTheMusicComesBackAfter) {
    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    // The theme has to outlast the duck and its release, or GainOf would find no voice to measure
    // at the end.
    const VoiceId music = audio_->PlayAtPoint(Tone("theme", 5.0f), Vec3::zero, 1.0f, "Music", 0.0f, 1.0f);
    Step();
    EXPECT_NEAR(GainOf(music), 1.0f, 1e-4f);
    const AudioClip voice = Tone("fight", 0.3f);
    ASSERT_TRUE(audio_->PlayAtPoint(voice, Vec3::zero, 1.0f, "Voice", 0.0f, 1.0f));
    // Ten frames are about 0.17 s: long enough for the duck to reach its full depth, and still
    // within the 0.3 s of speech.
    Step(10);
    EXPECT_NEAR(AudioMixer::main().GetDuck("Music"), settings_.voiceDuckDb, 1e-3f);
    EXPECT_NEAR(GainOf(music), AudioMath::DbToGain(settings_.voiceDuckDb), 1e-3f);
    // The spoken clip ends after 0.3 s; the release takes duckRelease more.
    Step(static_cast<int>((voice.length() + settings_.duckRelease) / kFrame) + 4);
    EXPECT_FLOAT_EQ(AudioMixer::main().GetDuck("Music"), 0.0f);
    EXPECT_NEAR(GainOf(music), 1.0f, 1e-4f);
}

// Looks a theme up by its clip name, since the test keeps no voice ids for music. The result -1
// means no such voice exists, which differs from a voice that is present at gain 0.
float MusicGain(AudioService& audio, const std::string& clip) {
    for (const auto& v : audio.voices()) {
        if (v.clip == clip) return v.gain;
    }
    return -1.0f;
}

TEST_F(AudioServiceTest, MusicCrossFadesBetweenThemesAndOutlivesASceneChange) {
    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    const AudioClip calm = Tone("calm", 2.0f), busy = Tone("busy", 2.0f, 660.0f);
    ASSERT_TRUE(audio_->PlayMusic(calm, 1.0f));
    // Thirty frames at 1/60 s are half of the one-second fade, hence a gain near 0.5. The
    // tolerance allows for a frame more or less, about 0.017.
    Step(30);
    EXPECT_NEAR(MusicGain(*audio_, "calm"), 0.5f, 0.03f) << "half-way through its fade-in";
    Step(40);
    EXPECT_FLOAT_EQ(MusicGain(*audio_, "calm"), 1.0f);
    EXPECT_EQ(audio_->currentMusic(), "calm");
    // Asking for the theme that is already playing succeeds without starting a second voice or
    // fading in again.
    EXPECT_TRUE(audio_->PlayMusic(calm, 1.0f)) << "the same theme again keeps playing";
    EXPECT_EQ(audio_->voiceCount(), 1);
    // Two hundred frames are over three seconds, longer than the two-second clip, so the theme can
    // only still be heard if it wrapped round.
    Step(200);
    EXPECT_FLOAT_EQ(MusicGain(*audio_, "calm"), 1.0f) << "a theme loops";

    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    EXPECT_EQ(audio_->currentMusic(), "calm") << "a new scene does not cut the music";
    audio_->PlayMusic(busy, 0.5f);
    // Fifteen frames are half of the 0.5 s cross-fade, so one theme has fallen as far as the other
    // has risen. A frame is worth 0.033 here, hence the wider tolerance.
    Step(15);
    EXPECT_NEAR(MusicGain(*audio_, "calm"), 0.5f, 0.04f);
    EXPECT_NEAR(MusicGain(*audio_, "busy"), 0.5f, 0.04f);
    // Brings the total to 35 frames, past the 30 that the fade needs, so the old voice has been
    // removed and not merely turned down.
    Step(20);
    EXPECT_EQ(MusicGain(*audio_, "calm"), -1.0f) << "the old theme is released once silent";
    EXPECT_EQ(audio_->currentMusic(), "busy");
    audio_->StopMusic(0.0f);
    Step();
    EXPECT_EQ(audio_->voiceCount(), 0);
}

TEST_F(AudioServiceTest, GroupFadersScaleOnlyTheSoundsRoutedThroughThem) {
    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    const AudioClip clip = Tone("tone", 2.0f);
    LogCapture log;
    // The three voices share clip, place and volume and differ only in their group, so any
    // difference in gain comes from routing.
    const VoiceId weapons = audio_->PlayAtPoint(clip, Vec3::zero, 1.0f, "Weapons", 0.0f, 1.0f);
    const VoiceId ui = audio_->PlayAtPoint(clip, Vec3::zero, 1.0f, "UI", 0.0f, 1.0f);
    const VoiceId stray = audio_->PlayAtPoint(clip, Vec3::zero, 1.0f, "NoSuchGroup", 0.0f, 1.0f);
    AudioMixer::main().SetGroupVolume("SFX", -80.0f);
    Step();
    // The result is exactly 0, not the 0.0001 that -80 dB would give by plain conversion: the
    // bottom of the fader counts as silence.
    EXPECT_EQ(GainOf(weapons), 0.0f) << "Weapons sits under SFX";
    EXPECT_FLOAT_EQ(GainOf(ui), 1.0f);
    EXPECT_FLOAT_EQ(GainOf(stray), 1.0f) << "an unknown group plays through Master";
    AudioMixer::main().SetFloat("volume", 5.0f);
    // Level 5 gives 0.5 × 0.5 = 0.25 on Master, which both remaining voices pass through. Several
    // frames run so that a warning repeated on each remix would be caught by the count below.
    Step(3);
    EXPECT_NEAR(GainOf(ui), 0.25f, 1e-5f);
    EXPECT_NEAR(GainOf(stray), 0.25f, 1e-5f);
    EXPECT_EQ(log.Count("Audio: no mixer group 'NoSuchGroup'", LogLevel::Warning), 1) << "once, not every frame";
}

TEST_F(AudioServiceTest, PointSoundsRollOffFromTheirMinimumDistanceAndPanTowardTheListenersSide) {
    // The listener faces +X, so its right hand points at -Z.
    Load([](Scene& s) { AddListener(s, Vec3::zero, 90.0f); });
    struct Case {
        Vector3 position;
        float blend, minDistance, gain;
        Vector3 direction;
    };
    // Gains are minimum distance over distance, so 3 / 12 = 0.25 and 1 / 6, and stay at 1 inside
    // the minimum. Directions are in the listener's own space, where +Z is ahead and +X is right.
    // Because the listener is turned 90 degrees, a source at world +X comes out as ahead.
    const Case cases[] = {
        {{12.0f, 0.0f, 0.0f}, 1.0f, 3.0f, 0.25f, {0.0f, 0.0f, 1.0f}},    // ahead, impact roll-off
        {{0.0f, 0.0f, -6.0f}, 1.0f, 1.0f, 1.0f / 6.0f, {1.0f, 0.0f, 0.0f}},  // to the right
        {{0.0f, 0.0f, 6.0f}, 1.0f, 1.0f, 1.0f / 6.0f, {-1.0f, 0.0f, 0.0f}},  // to the left
        {{0.0f, 0.0f, 6.0f}, 0.0f, 1.0f, 1.0f, {0.0f, 0.0f, 0.0f}},          // 2D: centred, full
        {{0.0f, 0.0f, -0.5f}, 1.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},         // inside the minimum
    };
    const AudioClip clip = Tone("tone", 2.0f);
    for (const auto& c : cases) {
        // Clears the voice of the previous case, which lasts two seconds and would otherwise break
        // OnlyVoice.
        audio_->StopAll();
        ASSERT_TRUE(AudioSource::PlayClipAtPoint(clip, c.position, 1.0f, "Impact", c.blend, c.minDistance));
        Step();
        const VoiceInfo v = OnlyVoice();
        const std::string where = "at " + std::to_string(c.position.x) + "," + std::to_string(c.position.z);
        EXPECT_NEAR(v.gain, c.gain, 1e-5f) << where;
        EXPECT_NEAR(glm::length(v.direction - c.direction), 0.0f, 1e-5f) << where;
    }
}

TEST_F(AudioServiceTest, OneShotsEndWhenTheirClipHasPlayedAtTheirPitchInUnscaledTime) {
    struct Case {
        float pitch, timeScale;
        bool playingAfter10Frames;
    };
    // A 0.25 s clip takes 15 frames at pitch 1, so it is still playing after 10 and gone after 20.
    // At pitch 2 it takes 7.5 frames and is gone by the first check. With the time scale at 0 it
    // ends just as at pitch 1, because voices run on unscaled time.
    const Case cases[] = {{1.0f, 1.0f, true}, {2.0f, 1.0f, false}, {1.0f, 0.0f, true}};
    const AudioClip quarterSecond = Tone("quarter", 0.25f);
    for (const auto& c : cases) {
        AudioSource* source = nullptr;
        Load([&](Scene& s) {
            AddListener(s, Vec3::zero);
            source = &s.CreateGameObject("Gun").AddComponent<AudioSource>();
        });
        Time::SetTimeScale(c.timeScale);
        source->pitch = c.pitch;
        source->PlayOneShot(quarterSecond);
        ASSERT_EQ(audio_->voiceCount(), 1);
        Step(10);
        EXPECT_EQ(audio_->voiceCount(), c.playingAfter10Frames ? 1 : 0) << "pitch " << c.pitch;
        Step(10);
        EXPECT_EQ(audio_->voiceCount(), 0) << "pitch " << c.pitch << " scale " << c.timeScale << " released";
        EXPECT_EQ(silent_->voiceCount(), 0);
        // The time scale is global, so it is put back before the next case loads its scene.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(AudioServiceTest, PlayRepeatsALoopUntilStoppedAndEndsAClipThatDoesNotLoop) {
    AudioSource* source = nullptr;
    Load([&](Scene& s) {
        AddListener(s, Vec3::zero);
        source = &s.CreateGameObject("Engine").AddComponent<AudioSource>();
    });
    source->clip = Tone("hum", 0.25f);
    source->loop = true;
    source->Play();
    Step();
    EXPECT_EQ(source->time(), 0.0f) << "started within this frame: no time has passed yet";
    Step();
    EXPECT_NEAR(source->time(), 1.0f / 60.0f, 1e-6f);
    // Sixty steps have now run, and the first added no time, so the loop has played 59/60 s.
    // Taking off three full passes of 0.25 s leaves about 0.233 s.
    Step(58);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.25f) << "a loop wraps";
    EXPECT_GT(source->time(), 0.0f);
    // The flag is read while the voice plays: the current pass has about 0.017 s left and then
    // ends, well within the next 20 frames.
    source->loop = false;
    Step(20);
    EXPECT_FALSE(source->isPlaying()) << "turning the loop off lets the clip end";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(audio_->voiceCount(), 1) << "Play again restarts instead of layering";
    // Stop takes effect at once, so the voice count and the time are checked without a Step.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio_->voiceCount(), 0);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(ThreeVoiceAudioTest, AFullVoiceTableReplacesTheQuietestAndTurnsAwayAQuieterNewcomer) {
    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    // A blend of 0 ignores distance and the mixer is at unity, so each voice's gain equals the
    // volume given here and the ranking can be read from the numbers.
    auto play = [&](const char* name, float volume) {
        return audio_->PlayAtPoint(Tone(name, 2.0f), Vec3::zero, volume, "SFX", 0.0f, 1.0f);
    };
    const VoiceId a = play("a", 0.5f);
    const VoiceId b = play("b", 0.2f);
    const VoiceId c = play("c", 0.9f);
    const VoiceId d = play("d", 0.6f);
    auto ids = [&] {
        std::vector<VoiceId> out;
        for (const auto& v : audio_->voices()) out.push_back(v.id);
        // Sorted so that the comparison does not depend on the order of the voice table. The
        // expected lists are written in starting order, which works because later voices get
        // higher ids.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<VoiceId>{a, c, d})) << "the quietest (b) gave way";
    // The quietest voice playing is a at 0.5, so 0.1 is turned away. A refused sound returns id 0
    // and adds to the dropped count.
    EXPECT_EQ(play("e", 0.1f), 0u) << "quieter than everything playing";
    EXPECT_EQ(audio_->droppedCount(), 1);
    // Ties go to the newcomer: f at 0.5 equals a at 0.5, and a is the one that gives way.
    const VoiceId f = play("f", 0.5f);
    EXPECT_EQ(ids(), (std::vector<VoiceId>{c, d, f})) << "as quiet as the quietest: it replaces it";
    EXPECT_EQ(silent_->voiceCount(), 3);
    (void)b;
}

TEST_F(ThreeCopiesAudioTest, RapidFireOfOneClipKeepsOnlyItsNewestCopies) {
    Load([](Scene& s) { AddListener(s, Vec3::zero); });
    const AudioClip shot = ClipLibrary::Get("shot_smg");
    const AudioClip step = ClipLibrary::Get("footstep");
    // The footstep is the oldest voice of all. It survives the burst because the limit looks only
    // at copies of the same clip.
    const VoiceId footstep = audio_->PlayAtPoint(step, Vec3::zero, 1.0f, "Footsteps", 0.0f, 1.0f);
    std::vector<VoiceId> shots;
    for (int i = 0; i < 5; ++i) shots.push_back(audio_->PlayAtPoint(shot, Vec3::zero, 1.0f, "Weapons", 0.0f, 1.0f));
    std::vector<VoiceId> playing;
    for (const auto& v : audio_->voices()) playing.push_back(v.id);
    std::sort(playing.begin(), playing.end());
    // With three copies allowed, the fourth shot pushes out shots[0] and the fifth pushes out
    // shots[1].
    EXPECT_EQ(playing, (std::vector<VoiceId>{footstep, shots[2], shots[3], shots[4]}));
    // The history records sounds started, not sounds still playing: one footstep and five shots,
    // including the two that were cut off.
    EXPECT_EQ(audio_->history().size(), 6u);
}

TEST_F(AudioServiceTest, SourceSoundsFollowTheirObjectAndStopWhenItGoesAway) {
    AudioSource* source = nullptr;
    Load([&](Scene& s) {
        AddListener(s, Vec3::zero);
        GameObject& bot = s.CreateGameObject("Bot");
        bot.transform().SetPosition({2.0f, 0.0f, 0.0f});
        source = &bot.AddComponent<AudioSource>();
        source->spatialBlend = 1.0f;
        source->clip = Tone("hum", 1.0f);
        source->loop = true;
    });
    source->Play();
    source->PlayOneShot(Tone("bark", 1.0f), 0.5f);
    Step();
    ASSERT_EQ(audio_->voiceCount(), 2);
    // Voice 0 is the hum, which started first. At 2 units with a minimum distance of 1 its gain is
    // 1 / 2, and the bark's own volume halves that again to 0.25.
    EXPECT_NEAR(GainOf(audio_->voices()[0].id), 0.5f, 1e-5f);
    EXPECT_NEAR(GainOf(audio_->voices()[1].id), 0.25f, 1e-5f) << "one-shot volume scales the source's";
    source->transform().SetPosition({4.0f, 0.0f, 0.0f});
    source->volume = 0.5f;
    Step();
    // Distance 4 gives 0.25, and the source volume of 0.5 halves it to 0.125. Both are read from
    // the source each frame, not fixed when the sound starts.
    EXPECT_NEAR(GainOf(audio_->voices()[0].id), 0.125f, 1e-5f) << "moved and turned down";

    source->SetEnabled(false);
    EXPECT_EQ(audio_->voiceCount(), 0) << "disabling stops its sounds";
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("Audio: cannot play a disabled audio source", LogLevel::Warning));
    source->SetEnabled(true);
    // An empty clip starts no voice. It is tried twice to show that the warning is not repeated.
    source->PlayOneShot(AudioClip{});
    source->PlayOneShot(AudioClip{});
    EXPECT_EQ(audio_->voiceCount(), 0);
    EXPECT_EQ(log.Count("Audio: asked to play without a clip", LogLevel::Warning), 1) << "said once";
    // Starts the hum again so that destroying the object has a sound to stop. Without it, the
    // final count of one would say nothing about the source's own voices.
    source->Play();
    // A sound left at a point outlives the object that made it.
    AudioSource::PlayClipAtPoint(Tone("debris", 1.0f), source->transform().position());
    source->Destroy(source->gameObject());
    Step();
    ASSERT_EQ(audio_->voiceCount(), 1);
    EXPECT_EQ(audio_->voices()[0].clip, "debris");
}

TEST_F(AudioServiceTest, TheMostRecentlyEnabledListenerHearsAndNoneMeansSilence) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    Load([&](Scene& s) {
        first = &AddListener(s, Vec3::zero, 0.0f, "First");
        // Added after First, so this is the most recently enabled listener and the one that hears.
        second = &AddListener(s, {10.0f, 0.0f, 0.0f}, 0.0f, "Second");
    });
    // The sound sits on top of the second listener, giving full gain, and 10 units from the first,
    // giving 1 / 10. The gain alone therefore tells which of them is listening.
    ASSERT_TRUE(AudioSource::PlayClipAtPoint(Tone("tone", 2.0f), {10.0f, 0.0f, 0.0f}));
    Step();
    EXPECT_NEAR(OnlyVoice().gain, 1.0f, 1e-5f);
    second->SetActive(false);
    Step();
    EXPECT_NEAR(OnlyVoice().gain, 0.1f, 1e-5f) << "back to the first listener";
    first->SetActive(false);
    Step();
    // OnlyVoice still finds the voice, so losing the last listener mutes a sound without ending
    // it, and it can be heard again later.
    EXPECT_EQ(OnlyVoice().gain, 0.0f) << "no listener: nothing heard, the sound still runs";
    second->SetActive(true);
    Step();
    EXPECT_NEAR(OnlyVoice().gain, 1.0f, 1e-5f);
}

TEST_F(AudioServiceTest, UnloadingTheSceneStopsEverySound) {
    engine().scenes().Register("next", [](Scene&) {});
    Load([](Scene& s) {
        AddListener(s, Vec3::zero);
        auto& src = s.CreateGameObject("Radio").AddComponent<AudioSource>();
        src.clip = Tone("music", 1.0f);
        src.loop = true;
        src.playOnAwake = true;
    });
    // This click belongs to no object, so its end shows that the unload clears point sounds too,
    // not only those whose source is destroyed. Themes started with PlayMusic are the exception
    // and carry on across scenes.
    AudioSource::PlayClipAtPoint(ClipLibrary::Get("banner"), Vec3::zero, 1.0f, "UI", 0.0f);
    ASSERT_EQ(audio_->voiceCount(), 2) << "play on awake started with the scene";
    // The source started during Load, before the banner was played, so it is the first entry in
    // the history.
    EXPECT_TRUE(audio_->history().front().fromSource);
    EXPECT_TRUE(audio_->history().front().loop);
    SceneManager::LoadScene("next");
    // The requested scene change is carried out in the next frame, so the voices are counted after
    // this step.
    Step();
    EXPECT_EQ(audio_->voiceCount(), 0);
    EXPECT_EQ(silent_->voiceCount(), 0);
}

// The fixture is the bare engine without an audio service. Each way of starting a sound is tried,
// including play on awake during Load, and has to do nothing and report that nothing is playing.
TEST_F(NoAudioServiceTest, SourcesStayQuietAndHarmless) {
    AudioSource* source = nullptr;
    Load([&](Scene& s) {
        source = &s.CreateGameObject("Gun").AddComponent<AudioSource>();
        source->clip = ClipLibrary::Get("shot_rifle");
        source->playOnAwake = true;
    });
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(AudioSource::PlayClipAtPoint(source->clip, Vec3::zero));
    // Runs a frame with the source still in the scene, so its per-frame work is also exercised
    // without a service.
    Step();
}

}  // namespace
}  // namespace hf::testing
