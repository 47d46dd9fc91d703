#pragma once

#include <string>
#include <string_view>

namespace rt {

// Checks a PNG's structure before a decoder trusts it: every chunk lies inside the data, and
// the packed pixels unpack to no more than a picture of width x height can hold (no
// decompression bomb). False with the reason in `error`.
bool PngFits(std::string_view png, int width, int height, std::string& error);

}  // namespace rt
