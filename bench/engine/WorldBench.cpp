/*
 * Measures the world's own cost per frame, first with nothing in it and then with many objects
 * whose one component does almost no work.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace rt {

namespace {

class Spinner final : public Component {
public:
    void Update() override { transform().localEulerAngles.z += 1.f; }
};

void BM_EmptyWorldFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyWorldFrame);

// One trivial component on each of N objects; reports the cost per component update.
void BM_WorldFrameWithObjects(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    // Rate and invert together give time divided by updates: 2000 frames of 1000 objects in 0.02 s
    // come to 10 ns each.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldFrameWithObjects)->Arg(1000);

}  // namespace

}  // namespace rt

BENCHMARK_MAIN();
