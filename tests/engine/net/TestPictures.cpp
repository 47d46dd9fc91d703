/*
 * Makes PNG bytes in memory for the image tests, either by encoding generated pixels or by
 * overwriting the size in existing bytes.
 */
#include "tests/engine/net/TestPictures.h"

#include <stb_image_write.h>

#include <vector>

namespace rt {

std::string TestPng(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The fixed seed gives the same picture on every run.
    uint32_t x = 12345;
    for (auto& b : rgba) {
        x = x * 1103515245 + 12345;
        b = static_cast<uint8_t>(x >> 24);
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string WithPngSize(std::string png, uint32_t width, uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        // Width 1025 is written as the bytes 00 00 04 01. The string must hold at least 24 bytes.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

}  // namespace rt
