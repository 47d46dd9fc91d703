#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/OpenStore.h"

namespace rt {

namespace {

// The frame has ended, so what it stored is committed: the line names what is now on disk.
bool TraceSaves(const KeyValueStore& store, std::string& line, std::string& last) {
    if (!store.SavingWorks()) return false;
    line = "saved coins=" + std::to_string(store.GetInt("coins")) +
           " gameOverCount=" + std::to_string(store.GetInt("gameOverCount")) +
           " statValues=" + store.GetString("statValues");
    if (line == last) return false;
    last = line;
    return true;
}

}  // namespace

int RunHeadless(const Options& options) {
    // Without --data-dir a headless run keeps nothing, so it never touches a player's progress.
    std::optional<DataDirLock> lock;
    if (!options.dataDir.empty()) {
        lock.emplace(options.dataDir);
        if (lock->HeldElsewhere()) {
            ReportAnotherCopy(options.dataDir, false);
            return 1;
        }
    }
    World world(options.seedGiven ? options.seed : 1);
    if (lock) world.SetStore(OpenStore(options.dataDir));
    InstallSystems(world, HeadlessPlatform());
    BuildGame(world, options);

    auto start = std::chrono::steady_clock::now();
    std::string saved, last;
    for (int i = 0; i < options.frames; ++i) {
        world.Step(options.dt);
        if (options.traceSaves && TraceSaves(world.Store(), saved, last)) std::cout << saved << std::endl;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    nlohmann::json line;
    line["frames"] = options.frames;
    line["game_seconds"] = world.clock.time;
    line["wall_seconds"] = wall;
    line["us_per_frame"] = options.frames > 0 ? wall * 1e6 / options.frames : 0.0;
    AddGameReport(world, line);
    std::cout << line.dump() << std::endl;
    return 0;
}

}  // namespace rt
