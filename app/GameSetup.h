#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "app/Options.h"
#include "engine/scene/World.h"

namespace rt {

// --exam: the store says a belt exam is waiting at the level, and the first launch and the
// tutorial are over, so the menu's play button starts it. Written before a recording takes
// its starting store.
void StoreWaitingExam(World& world, const Options& options);
// Builds the game scene in a world whose systems are installed.
void BuildGame(World& world, const Options& options);
// What a run reports about the game, added to its JSON line, scene_hash among it.
void AddGameReport(World& world, nlohmann::json& line);
// Prints the JSON line a run ends with on stdout: its frames and times, then the game report.
void PrintRunReport(World& world, int64_t frames, double wallSeconds);
// The determinism hash of the game scene now: every object's name, activity and place, the
// match state and the shared random generator's next number.
uint64_t GameSceneHash(World& world);

}  // namespace rt
