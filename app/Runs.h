#pragma once

#include <filesystem>

#include "app/Options.h"

namespace rt {

// A run with no window and no sound: fixed frame time, one JSON line of results on stdout.
int RunHeadless(const Options& options);
// The game in its window, with sound.
int RunWindow(const Options& options);
// Logs, and in a window also shows, that another copy of the game holds the data folder.
void ReportAnotherCopy(const std::filesystem::path& dataDir, bool window);

}  // namespace rt
