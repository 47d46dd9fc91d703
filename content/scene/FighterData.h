#pragma once

#include <memory>

#include "engine/anim/SkeletonData.h"

namespace rt {

// The one fighter skeleton the player and every enemy share, with all its animations; loaded
// once from "fighter/fighter". A missing or broken file logs and gives a bare stand-in figure.
std::shared_ptr<const SkeletonData> LoadFighterData();

}  // namespace rt
