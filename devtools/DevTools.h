#pragma once

#include <string>

namespace rt {

class World;

// The developer aids of a built game scene: the run tally always, the bot and a staged moment
// (empty: none) on request.
void AddDevTools(World& world, bool autoplay, const std::string& stage);

}  // namespace rt
