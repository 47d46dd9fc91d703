/*
 * Packs a float colour into 32 bits, rounding each clamped channel to the nearest byte, so 0.5
 * becomes 128.
 */
#include "engine/util/Color.h"

#include <algorithm>

namespace rt {

uint32_t Color::ToRGBA8() const {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

}  // namespace rt
