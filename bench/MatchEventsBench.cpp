// Cost of one match event: formatting and hashing its line, with and without a file to write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/match/MatchEvents.h"

namespace {

// Both benchmarks below share this loop, so their results differ only by the file set up around
// it.
void EmitKills(benchmark::State& state) {
    const std::string victim = "Kaven";
    for (auto _ : state) {
        hf::MatchEvents::Emit("kill", {{"killer", "Tomi"}, {"killer_side", "Red"}, {"victim", victim},
                                       {"victim_side", "Blue"}, {"weapon", "bullet"}, {"hit", "head"}});
    }
    // Reading the running hash after the loop gives the emitted events a result that counts as
    // used.
    benchmark::DoNotOptimize(hf::MatchEvents::hash());
    state.SetItemsProcessed(state.iterations());
}

void BM_KillEventWithoutAFile(benchmark::State& state) {
    // Reset with no Open after it, so the events have no file to go to.
    hf::MatchEvents::Reset();
    EmitKills(state);
}
BENCHMARK(BM_KillEventWithoutAFile);

void BM_KillEventWrittenToAFile(benchmark::State& state) {
    std::string error;
    const std::string path = "/tmp/herofront-bench-events.jsonl";
    if (!hf::MatchEvents::Open(path, error)) {
        // A failed open reports its reason and returns before any event is emitted.
        state.SkipWithError(error.c_str());
        return;
    }
    EmitKills(state);
    // Cleanup comes after the timed loop and is not part of the result.
    hf::MatchEvents::Reset();
    std::remove(path.c_str());
}
BENCHMARK(BM_KillEventWrittenToAFile);

}  // namespace
