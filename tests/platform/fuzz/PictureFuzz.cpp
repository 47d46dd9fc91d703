#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/ImageDecode.h"

// Any downloaded bytes: a picture within the limit with all its pixels, or a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Image image;
    std::string error;
    bool ok = rt::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), 1024, 1024, image,
                              error);
    if (ok != error.empty()) __builtin_trap();
    if (ok && (image.width < 1 || image.width > 1024 || image.height < 1 || image.height > 1024 ||
               image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4))
        __builtin_trap();
    return 0;
}
