#pragma once

#include <filesystem>

namespace rt {

class World;

// Builds the one game scene into a world whose systems are installed, then starts it. The
// authored data (the fighter) is read from `assetsDir`, the installed folder unless given.
void BuildGameScene(World& world, const std::filesystem::path& assetsDir = {});

}  // namespace rt
