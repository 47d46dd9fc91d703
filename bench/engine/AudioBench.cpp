#include <benchmark/benchmark.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace rt {

namespace {

// Every sound the game plays, made from nothing: what start-up pays once.
void BM_SynthesizeGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        Synth::AddGameSounds(bank);
        benchmark::DoNotOptimize(bank.Size());
    }
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace rt

BENCHMARK_MAIN();
