#pragma once

#include <string>

#include "engine/gfx/RenderBackend.h"

namespace rt {

// Writes an RGBA image as a PNG file; false (and a log line) when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace rt
