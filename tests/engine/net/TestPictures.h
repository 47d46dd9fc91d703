#pragma once

#include <cstdint>
#include <string>

namespace rt {

// A PNG of noise (so it does not compress to nothing), made in memory.
std::string TestPng(int width, int height);
// The same bytes with another size written into the header (its checksum is not mended).
std::string WithPngSize(std::string png, uint32_t width, uint32_t height);

}  // namespace rt
