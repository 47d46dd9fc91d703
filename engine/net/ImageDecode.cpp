/*
 * Turns PNG bytes in memory into an Image of four bytes a pixel. The cheap checks come first: the
 * length, the size in the header, then PngFits, and the full decode runs only when all have
 * passed. On failure it returns false and leaves out as it was.
 */
#include "engine/net/ImageDecode.h"

#include <climits>
#include <cstring>

// PNG only: the less decoder hostile bytes can reach, the better, and this stb_image's JPEG
// decoder reads freed memory on some inputs.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// A side over 4096 pixels fails in stb_image itself, even where the caller's limits allow more.
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/net/PngCheck.h"

namespace rt {

bool DecodeImage(std::string_view bytes, int maxWidth, int maxHeight, Image& out, std::string& error) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        error = "no picture data";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = "not a PNG picture";
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
                std::to_string(maxWidth) + " x " + std::to_string(maxHeight);
        return false;
    }
    if (!PngFits(bytes, w, h, error)) return false;
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("the picture does not decode: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    // The cast makes the product a size_t: 64 x 32 pixels give 8192 bytes.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace rt
