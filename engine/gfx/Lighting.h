#pragma once

#include "engine/util/Color.h"

namespace rt {

// Scene lighting for lit world drawables: an ambient tint and exponential-squared fog.
struct Lighting {
    Color ambient{1, 1, 1, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;

    // The colour a lit vertex shows at `distance` in front of the camera; alpha is kept.
    Color Apply(Color c, float distance) const;
};

}  // namespace rt
