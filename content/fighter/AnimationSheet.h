#pragma once

#include <filesystem>
#include <string>

namespace rt {

// Draws every fighter animation at five moments of its timeline (start, quarters, end) into a
// PNG contact sheet: two animations a row, in the skeleton file's order, five cells each.
// Needs a display (works under xvfb-run). False (and a log line) on failure.
bool WriteAnimationSheet(const std::string& pngPath, const std::filesystem::path& assetsDir);

}  // namespace rt
