#pragma once

#include <string>

namespace rt {

class World;

// The developer aids of a built game scene: the run tally always, the bot on request, and a
// weapon to wear instead of the stored one when an id is given. An idle bot plays along
// (menus, speeches, awards) but never strikes.
void AddDevTools(World& world, bool autoplay, const std::string& weaponId = {}, bool idle = false);

}  // namespace rt
