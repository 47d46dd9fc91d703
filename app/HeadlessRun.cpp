#include <chrono>
#include <optional>

#include "app/GameSetup.h"
#include "app/ReplaySetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/gfx/NullBackend.h"

namespace rt {

int RunHeadless(const Options& options) {
    std::optional<Replay> replay;
    if (!options.replay.empty() && !(replay = ReadReplayFile(options.replay))) return 2;

    const uint64_t seed = options.seedGiven ? options.seed : 1;
    World world(seed);
    // Without --data-dir a headless run keeps nothing, so it never touches a player's progress.
    if (replay)
        BeginFromReplay(world, replay->start);
    else if (!options.dataDir.empty())
        UseSavedProgress(world, options);
    StoreWaitingExam(world, options);

    Platform platform = HeadlessPlatform(replay ? &*replay : nullptr);
    NullBackend& null = static_cast<NullBackend&>(*platform.backend);
    const Vec2 screen = null.ScreenSize();
    InstallSystems(world, std::move(platform));
    world.settings = LoadSettings(options);

    Recording recording;
    if (!options.record.empty() &&
        !recording.Open(options.record, world, replay ? replay->start.seed : seed, screen))
        return 1;
    BuildGame(world, options);

    const int64_t frames = FramesToRun(options.frames, replay ? &*replay : nullptr);
    auto start = std::chrono::steady_clock::now();
    StepHeadless(world, null, replay ? &*replay : nullptr, frames, options.dt, &recording);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording.End(world.clock.frameCount);
    PrintRunReport(world, world.clock.frameCount, wall);
    return 0;
}

}  // namespace rt
