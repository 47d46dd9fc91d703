#pragma once

#include <string>

namespace rt {

class World;

// The developer aids of a built game scene: the run tally always, the bot on request, a
// weapon to wear instead of the stored one when an id is given, and a staged moment for
// pictures when one is named.
void AddDevTools(World& world, bool autoplay, const std::string& weaponId = {}, const std::string& stage = {});

}  // namespace rt
