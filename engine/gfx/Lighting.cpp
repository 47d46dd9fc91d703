#include "engine/gfx/Lighting.h"

#include <algorithm>
#include <cmath>

namespace rt {

Color Lighting::Apply(Color c, float distance) const {
    Color out{c.r * ambient.r, c.g * ambient.g, c.b * ambient.b, c.a};
    if (!fog) return out;
    float d = fogDensity * std::max(distance, 0.f);
    float keep = std::exp(-d * d);
    out.r = fogColor.r + (out.r - fogColor.r) * keep;
    out.g = fogColor.g + (out.g - fogColor.g) * keep;
    out.b = fogColor.b + (out.b - fogColor.b) * keep;
    return out;
}

}  // namespace rt
