// Cost of the audio layer: synthesising every clip at start-up, and mixing a frame with a full
// voice table of moving sources.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Core.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        size_t samples = 0;
        for (const auto& name : hf::ClipSynth::Names()) samples += hf::ClipSynth::Synthesize(name).size();
        // The summed sample count is the only result of the loop; marking it as used keeps the
        // compiler from dropping work whose result nobody reads.
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

class Orbiter : public hf::Component {
public:
    void Update() override {
        // This is 90 degrees a second about the world's vertical axis: 1.5 degrees in a 1/60 s
        // frame, a full circle in 240 frames. Every source therefore has a new position each
        // frame.
        transform().RotateAround(hf::Vec3::zero, hf::Vec3::up, 90.0f * hf::Time::deltaTime());
    }
};

void BM_FrameWithFullVoiceTable(benchmark::State& state) {
    hf::Log::SetEcho(false);
    hf::Engine engine;
    engine.AddService<hf::AudioService>(std::make_unique<hf::SilentAudioBackend>());
    const int voices = static_cast<int>(state.range(0));
    engine.scenes().Register("bench", [&](hf::Scene& scene) {
        scene.CreateGameObject("ears").AddComponent<hf::AudioListener>();
        for (int i = 0; i < voices; ++i) {
            hf::GameObject& bot = scene.CreateGameObject("bot");
            // Orbiting keeps the starting radius, so with 32 voices the sources circle at
            // distances 5 to 36 from the origin.
            bot.transform().SetPosition({static_cast<float>(5 + i), 0.0f, 0.0f});
            bot.AddComponent<Orbiter>();
            auto& source = bot.AddComponent<hf::AudioSource>();
            const auto& names = hf::ClipLibrary::Names();
            // The index wraps, so clips repeat once there are more voices than names; the name
            // list must not be empty.
            source.clip = hf::ClipLibrary::Get(names[static_cast<size_t>(i) % names.size()]);
            // Looping keeps a short clip from ending during the run, which would leave later
            // iterations with fewer voices.
            source.loop = true;
            source.spatialBlend = 1.0f;
            source.playOnAwake = true;
        }
    });
    engine.scenes().LoadNow("bench");
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * voices);
}
BENCHMARK(BM_FrameWithFullVoiceTable)->Arg(32);

}  // namespace
