#pragma once

#include <filesystem>
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace rt {

// The one fighter skeleton the player and every enemy share, with all its animations; loaded
// once per asset folder from "fighter/fighter". A missing or broken file logs and gives a
// stand-in figure (a body and a head, no animations): the game plays on, and the killing blow
// ends the run on a timer where the data has no events to end it. Safe to call from any thread.
std::shared_ptr<const SkeletonData> LoadFighterData(const std::filesystem::path& assetsDir);

}  // namespace rt
