#pragma once

#include <string>
#include <string_view>

#include "engine/gfx/RenderBackend.h"

namespace rt {

// Decodes a downloaded PNG into RGBA rows, top to bottom. The header's size is checked
// before any pixel is decoded: a picture wider or taller than the limits, or not a picture at
// all, is refused with the reason in `error`.
bool DecodeImage(std::string_view bytes, int maxWidth, int maxHeight, Image& out, std::string& error);

}  // namespace rt
