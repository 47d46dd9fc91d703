#pragma once

#include <filesystem>
#include <string>

namespace rt {

// Developer contact sheets, written as PNG files. They need a display (they work under
// xvfb-run); false (and a log line) on failure.

// Every fighter animation, two a row in the skeleton file's order, each at five moments with
// its name above: attacks at the start, wind-up, blow, follow-through and end, finishing moves
// at their blows, the rest evenly. Each is drawn with one sample weapon of its family in hand;
// the strip under a cell marks the moment on the timeline, red where a blow lands.
bool WriteAnimationSheet(const std::string& pngPath, const std::filesystem::path& assetsDir);

// Every weapon of the catalogue held in its family's guard, a row a family, then every hat.
bool WriteItemSheet(const std::string& pngPath, const std::filesystem::path& assetsDir);

}  // namespace rt
