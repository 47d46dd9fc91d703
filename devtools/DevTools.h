#pragma once

#include <string>

namespace rt {

class World;

struct DevToolChoices {
    bool autoplay = false;
    bool idle = false;     // the bot plays along (menus, speeches, awards) but never strikes
    std::string weapon;    // a weapon to wear instead of the stored one
    float timeOfDay = -1;  // negative: as stored
    int weather = -1;      // negative: as the weather timer deals it
    std::string stage;     // a moment staged for pictures (Stage::Known names)
};

// The developer aids of a built game scene: the run tally always, and on request the bot, a
// weapon to wear, the starting time of day and weather, a staged moment.
void AddDevTools(World& world, const DevToolChoices& choices);

}  // namespace rt
