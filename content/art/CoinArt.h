#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"

namespace rt::art {

// A round gold coin with a square hole, 9 units across: the roof coin is drawn at 0.07 of it.
std::shared_ptr<const Sprite> Coin();

}  // namespace rt::art
