#pragma once

#include "engine/util/Color.h"

namespace rt {

// Scene lighting for lit world drawables: an ambient tint and exponential-squared fog.
struct Lighting {
    Color ambient{1, 1, 1, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogDistanceScale = 1;  // distances are multiplied by this before the fog sees them

    // The colour a lit vertex shows at `distance` in front of the camera; alpha is kept.
    Color Apply(Color c, float distance) const { return Shade(c, fog ? FogKeep(distance) : 1); }
    // The share of a colour that fog leaves at `distance`; callers may keep it for vertices
    // at the same distance.
    float FogKeep(float distance) const;
    // The ambient tint, then fog that leaves `keep` of the colour.
    Color Shade(Color c, float keep) const {
        Color out{c.r * ambient.r, c.g * ambient.g, c.b * ambient.b, c.a};
        if (!fog) return out;
        out.r = fogColor.r + (out.r - fogColor.r) * keep;
        out.g = fogColor.g + (out.g - fogColor.g) * keep;
        out.b = fogColor.b + (out.b - fogColor.b) * keep;
        return out;
    }
};

}  // namespace rt
