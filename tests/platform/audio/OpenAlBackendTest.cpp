// The OpenAL backend on a loopback device: OpenAL Soft mixes into memory when asked, so these
// tests hear the real backend without a sound card.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestScene.h"
#include "platform/audio/OpenAlBackend.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// The device and the tones share this rate, so one clip frame matches one rendered frame at normal
// pitch.
constexpr int kRate = 44100;

// Holds sums of squared samples, not averages, so the values grow with the time listened. Compare
// only listens of the same length.
struct Energy {
    double left = 0.0;
    double right = 0.0;
    double total() const { return left + right; }
};

// Mixes `seconds` of output and measures each channel's energy.
Energy Listen(OpenAlBackend& backend, float seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    // Rendering is what moves a loopback device forward: playback advances by `seconds` here and
    // stands still between calls. The output is interleaved, left sample first.
    EXPECT_TRUE(backend.Render(out.data(), frames));
    Energy e;
    for (int i = 0; i < frames; ++i) {
        e.left += out[2 * i] * out[2 * i];
        e.right += out[2 * i + 1] * out[2 * i + 1];
    }
    return e;
}

TEST(OpenAlBackendTest, ALoopbackVoiceIsHeardPannedTurnedDownAndStopped) {
    auto backend = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_TRUE(backend) << "OpenAL Soft offers the loopback device";
    EXPECT_FALSE(backend->silent());
    const AudioClip tone = Tone("tone", 2.0f, 440.0f, kRate);

    VoiceOutput right;
    right.direction = {1.0f, 0.0f, 0.0f};
    const VoiceHandle voice = backend->Start(tone, right);
    ASSERT_NE(voice, 0u);
    const Energy panned = Listen(*backend, 0.1f);
    // A sine of amplitude 0.5 has a mean square of 0.125, so 4410 frames at full gain sum to about
    // 551 in one channel. The threshold of 10 is far below that and far above silence.
    EXPECT_GT(panned.right, 10.0);
    EXPECT_LT(panned.left, panned.right * 0.01) << "a sound on the right is in the right ear";

    VoiceOutput centred;
    backend->Update(voice, centred);
    Listen(*backend, 0.02f);  // let the panning settle
    const Energy middle = Listen(*backend, 0.1f);
    EXPECT_NEAR(middle.left / middle.right, 1.0, 0.05);

    // The expected energy ratios are 0.25 and 4, each with 3% slack. The second case also shows
    // that a gain above 1 is not capped at 1.
    for (float gain : {0.5f, 2.0f}) {
        VoiceOutput scaled = centred;
        scaled.gain = gain;
        backend->Update(voice, scaled);
        Listen(*backend, 0.02f);
        const Energy e = Listen(*backend, 0.1f);
        EXPECT_NEAR(e.total() / middle.total(), gain * gain, 0.03 * gain * gain) << "energy goes with gain squared";
    }

    EXPECT_FALSE(backend->IsFinished(voice));
    // So far 0.1 + 0.02 + 0.1 + 2 × 0.12 = 0.46 s have been rendered: past the 0.3 s checked here
    // and well inside the 2 s tone.
    EXPECT_GT(backend->PlaybackTime(voice), 0.3);
    backend->Stop(voice);
    EXPECT_TRUE(backend->IsFinished(voice));
    Listen(*backend, 0.02f);
    EXPECT_LT(Listen(*backend, 0.1f).total(), 1e-6);
}

TEST(OpenAlBackendTest, AVoiceFinishesOnceItsClipHasBeenMixedAndALoopDoesNot) {
    auto backend = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_TRUE(backend);
    const AudioClip blip = Tone("blip", 0.1f, 880.0f, kRate);
    const VoiceHandle once = backend->Start(blip, {});
    VoiceOutput looping;
    looping.loop = true;
    const VoiceHandle loop = backend->Start(blip, looping);
    Listen(*backend, 0.05f);
    EXPECT_FALSE(backend->IsFinished(once));
    // Now 0.15 s have been rendered, which is past the end of the 0.1 s blip, while the loop has
    // wrapped round to about 0.05 s.
    Listen(*backend, 0.1f);
    EXPECT_TRUE(backend->IsFinished(once));
    EXPECT_FALSE(backend->IsFinished(loop));
    EXPECT_LT(backend->PlaybackTime(loop), 0.1);
    EXPECT_TRUE(backend->IsFinished(12345u)) << "unknown handles read as finished";
}

TEST(OpenAlBackendTest, TheServicesMixReachesTheDevice) {
    Engine engine;
    auto loopback = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_TRUE(loopback);
    // Taken before the move, since the service receives the backend on the next line and Listen
    // still needs it.
    OpenAlBackend& device = *loopback;
    engine.AddService<AudioService>(std::move(loopback));
    engine.scenes().Register("room", [](Scene& s) { AddListener(s, Vec3::zero); });
    engine.scenes().LoadNow("room");
    ASSERT_TRUE(AudioSource::PlayClipAtPoint(Tone("hum", 2.0f, 440.0f, kRate), Vec3::zero, 1.0f, "SFX", 0.0f));
    engine.Step(kFrame);
    Listen(device, 0.02f);
    const Energy full = Listen(device, 0.1f);
    EXPECT_GT(full.total(), 10.0);
    AudioMixer::main().SetFloat("volume", 5.0f);
    // The step lets the service pass the new mix to the device. The short listen after it is
    // thrown away, so that the measured stretch doesn't include the change from the old gain.
    engine.Step(kFrame);
    Listen(device, 0.02f);
    const Energy level5 = Listen(device, 0.1f);
    // A gain of 0.25 squared is 0.0625 of the energy.
    EXPECT_NEAR(level5.total() / full.total(), 0.0625, 0.01) << "level 5 is a quarter of the amplitude";
    AudioMixer::main().SetGroupMute("SFX", true);
    engine.Step(kFrame);
    Listen(device, 0.02f);
    EXPECT_LT(Listen(device, 0.1f).total(), 1e-6);
}

}  // namespace
}  // namespace hf::testing
