/*
 * Encodes the image to PNG in memory before opening the file, so a malformed or unencodable image
 * leaves whatever is at the path untouched.
 */
#include "engine/gfx/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/util/Log.h"

namespace rt {

bool WritePng(const std::string& path, const Image& image) {
    // Widened before multiplying, so the product is not computed in int; a 2 x 3 image needs 24
    // bytes. A negative side wraps here, but the sign tests below reject it.
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        LogWarning("gfx: not writing ", path, ": the image is empty or malformed");
        return false;
    }
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(image.rgba.data(), image.width * 4, image.width, image.height, 4, &size);
    if (!png) {
        LogWarning("gfx: could not encode ", path);
        return false;
    }
    // Every write and the close are checked: a full disk must not pass for a written file.
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(png, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    if (file && std::fclose(file) != 0) written = false;
    // The encoder's buffer is the caller's to free, and this point is reached whether or not the
    // write succeeded.
    std::free(png);
    if (!written) {
        LogWarning("gfx: could not write ", path, ": ", std::strerror(errno));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace rt
