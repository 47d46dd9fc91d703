#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "app/WorldSetup.h"
#include "engine/store/MemoryStore.h"

namespace rt {

int RunHeadless(const Options& options) {
    World world(options.seedGiven ? options.seed : 1);
    // Without --data-dir a headless run keeps nothing, so it never touches a player's progress.
    if (!options.dataDir.empty()) world.SetStore(OpenSavedProgress(options));
    InstallSystems(world, HeadlessPlatform());
    world.settings = LoadSettings(options);
    BuildGame(world, options);

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.frames; ++i) world.Step(options.dt);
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
