#pragma once

namespace rt {

class World;

// Builds the one game scene into a world whose systems are installed, then starts it.
void BuildGameScene(World& world);

}  // namespace rt
