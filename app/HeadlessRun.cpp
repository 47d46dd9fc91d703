#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Runs.h"
#include "app/WorldSetup.h"

namespace rt {

int RunHeadless(const Options& options) {
    World world(options.seedGiven ? options.seed : 1);
    world.SetStore(OpenSavedProgress(options));
    SetUpHeadlessSystems(world);

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.frames; ++i) world.Step(options.dt);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    nlohmann::json line;
    line["frames"] = options.frames;
    line["game_seconds"] = world.clock.time;
    line["wall_seconds"] = wall;
    line["us_per_frame"] = options.frames > 0 ? wall * 1e6 / options.frames : 0.0;
    std::cout << line.dump() << std::endl;
    return 0;
}

}  // namespace rt
