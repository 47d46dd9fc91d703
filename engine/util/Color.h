#pragma once

#include <cstdint>

namespace rt {

// Four floats in [0, 1]; arithmetic is per channel and unclamped, like the game expects
// of fades that step a colour towards a target.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    // Colours whose channels differ by a summed square below 1e-10 count as the same.
    constexpr bool NearlyEquals(Color o) const {
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // 0xRRGGBB or 0xRRGGBBAA written as Hex(0xBCFF00) / HexA(0xBCFF00FF).
    static constexpr Color Hex(uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1};
    }
    static constexpr Color HexA(uint32_t rgba) {
        return {((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f,
                ((rgba >> 8) & 0xFF) / 255.f, (rgba & 0xFF) / 255.f};
    }
    // Packed as R, G, B, A bytes in memory order, clamped.
    uint32_t ToRGBA8() const;
};

}  // namespace rt
