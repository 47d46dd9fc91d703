#pragma once

namespace rt {

class World;

// The developer's helpers in a built game scene: the session tally always, the bot on request.
void AddDevTools(World& world, bool autoplay);

}  // namespace rt
