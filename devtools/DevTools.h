#pragma once

namespace rt {

class World;

// The developer aids of a built game scene: the run tally always, the bot on request.
// An idle bot plays along (menus, speeches, awards) but never strikes.
void AddDevTools(World& world, bool autoplay, bool idle = false);

}  // namespace rt
