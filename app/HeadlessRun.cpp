/*
 * Runs the game without a window, from the options to the JSON report. It returns 2 for a replay
 * that cannot be read, 1 when the data folder is held elsewhere or the recording cannot be opened,
 * and otherwise 0. The order of the steps matters: seed and store are settled first, the recording
 * then captures them, and only after that is the scene built and stepped.
 */
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/Preload.h"
#include "app/ReplaySetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/gfx/NullBackend.h"
#include "engine/res/Resources.h"
#include "engine/store/DataDirLock.h"

namespace rt {

namespace {

// The frame has ended, so what it stored is committed: the line names what is now on disk.
bool TraceSaves(const KeyValueStore& store, std::string& line, std::string& last) {
    if (!store.SavingWorks()) return false;
    line = "saved coins=" + std::to_string(store.GetInt("coins")) +
           " gameOverCount=" + std::to_string(store.GetInt("gameOverCount")) +
           " statValues=" + store.GetString("statValues");
    // Frames that leave all three values as last printed add no line.
    if (line == last) return false;
    last = line;
    return true;
}

}  // namespace

int RunHeadless(const Options& options) {
    std::optional<Replay> replay;
    if (!options.replay.empty() && !(replay = ReadReplayFile(options.replay))) return 2;
    // Declared outside the block below so that the lock lasts until the run returns.
    std::optional<DataDirLock> lock;
    if (!options.dataDir.empty()) {
        lock.emplace(options.dataDir);
        if (lock->HeldElsewhere()) {
            ReportAnotherCopy(options.dataDir, false);
            return 1;
        }
    }
    const Preload preload(DefaultAssetRoot());

    // The fixed fallback makes two runs without --seed start from the same random sequence. A
    // replay reseeds the world with its own seed below.
    const uint64_t seed = options.seedGiven ? options.seed : 1;
    World world(seed);
    // Without --data-dir a headless run keeps nothing, so it never touches a player's progress.
    if (replay)
        BeginFromReplay(world, replay->start);
    else if (!options.dataDir.empty())
        UseSavedProgress(world, options);
    StoreWaitingExam(world, options);

    Platform platform = HeadlessPlatform(replay ? &*replay : nullptr);
    // Taken before the platform is moved into the world. The cast relies on HeadlessPlatform
    // having made a NullBackend.
    NullBackend& null = static_cast<NullBackend&>(*platform.backend);
    const Vec2 screen = null.ScreenSize();
    InstallSystems(world, std::move(platform));
    world.settings = LoadSettings(options);

    // When a replay is recorded again, the new file must carry the replay's seed, since that is
    // what the world now runs on.
    Recording recording;
    if (!options.record.empty() &&
        !recording.Open(options.record, world, replay ? replay->start.seed : seed, screen))
        return 1;
    BuildGame(world, options);

    const int64_t frames = FramesToRun(options.frames, replay ? &*replay : nullptr);
    auto start = std::chrono::steady_clock::now();
    std::string saved, last;
    auto trace = [&] {
        if (TraceSaves(world.Store(), saved, last)) std::cout << saved << std::endl;
    };
    // The recording is passed even if it was not opened; its Frame then does nothing.
    StepHeadless(world, null, replay ? &*replay : nullptr, frames, options.dt, &recording,
                 options.traceSaves ? std::function<void()>(trace) : std::function<void()>());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording.End(world.clock.frameCount);
    PrintRunReport(world, world.clock.frameCount, wall);
    return 0;
}

}  // namespace rt
