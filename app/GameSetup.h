#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/Options.h"
#include "engine/scene/World.h"

namespace rt {

// Builds the game scene in a world whose systems are installed.
void BuildGame(World& world, const Options& options);
// What a headless run reports about the game, added to its JSON line.
void AddGameReport(World& world, nlohmann::json& line);

}  // namespace rt
