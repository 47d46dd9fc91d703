#include "engine/gfx/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/util/Log.h"

namespace rt {

bool WritePng(const std::string& path, const Image& image) {
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        LogWarning("gfx: not writing ", path, ": the image is empty or malformed");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        LogWarning("gfx: could not write ", path);
        return false;
    }
    return true;
}

}  // namespace rt
