#pragma once

namespace rt {

class World;

// The developer aids of a built game scene: the run tally always, the bot on request.
void AddDevTools(World& world, bool autoplay);

}  // namespace rt
