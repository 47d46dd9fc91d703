#pragma once

#include <filesystem>
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace rt {

// The one skeleton the player and every enemy use, relative to the assets folder.
inline constexpr const char* kFighterSkeletonFile = "fighter/fighter.json";

// Null (and a log line) when the file is missing or bad.
std::shared_ptr<const SkeletonData> LoadFighterSkeleton(const std::filesystem::path& assetsDir);

}  // namespace rt
