#pragma once

#include <filesystem>

#include "engine/time/LocalDate.h"

namespace rt {

// The user's pictures folder: XDG_PICTURES_DIR from the environment or from user-dirs.dirs,
// else ~/Pictures. Relative settings are ignored, as the XDG rules say.
std::filesystem::path PicturesDir();
// "railtop-YYYYMMDD-HHMMSS.png" in `dir`, with "-2", "-3"... when the name is taken.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& dir, LocalDate now);

}  // namespace rt
