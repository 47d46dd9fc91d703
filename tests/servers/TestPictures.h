#pragma once

#include <cstdint>
#include <string>

namespace rt {

// A PNG of noise (so it does not compress to nothing), made in memory.
std::string TestPng(int width, int height);
// The same bytes with another size written into the header (its checksum is not mended).
std::string WithPngSize(std::string png, uint32_t width, uint32_t height);

// A width x height PNG whose packed pixels unpack to `unpacked` zero bytes, with true checksums.
std::string PngUnpackingTo(uint32_t width, uint32_t height, size_t unpacked);
// The same bytes with the length of the chunk after the header set to `length`.
std::string WithSecondChunkLength(std::string png, uint32_t length);

}  // namespace rt
