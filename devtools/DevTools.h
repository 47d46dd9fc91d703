#pragma once

namespace rt {

class World;

struct DevToolChoices {
    bool autoplay = false;
    float timeOfDay = -1;  // negative: as stored
    int weather = -1;      // negative: as the weather timer deals it
};

// The developer aids of a built game scene: the run tally always, the bot and the starting
// time of day and weather on request.
void AddDevTools(World& world, const DevToolChoices& choices);

}  // namespace rt
