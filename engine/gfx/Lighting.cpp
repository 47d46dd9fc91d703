/*
 * Works out exponential-squared fog; negative distances count as zero and keep the whole colour.
 */
#include "engine/gfx/Lighting.h"

#include <algorithm>
#include <cmath>

namespace rt {

float Lighting::FogKeep(float distance) const {
    float d = fogDensity * fogDistanceScale * std::max(distance, 0.f);
    return std::exp(-d * d);
}

}  // namespace rt
