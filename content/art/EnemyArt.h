#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"

namespace rt::art {

// The enemy marker: a disc the marker tints, a pale ring that keeps it readable on the night
// sky, and the arrows of the remaining hit sides (side -1 points left).
std::shared_ptr<const Sprite> MarkerDisc();
std::shared_ptr<const Sprite> MarkerRing();
std::shared_ptr<const Sprite> MarkerArrow(int side);
// The glow behind a lieutenant's hat.
std::shared_ptr<const Sprite> HatGlow();

}  // namespace rt::art
