#include "engine/time/Clock.h"

#include <algorithm>

namespace rt {

void Clock::Advance(double rawSeconds) {
    float dt = static_cast<float>(std::clamp(rawSeconds, 0.0, static_cast<double>(maximumDeltaTime)));
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    float scale = std::max(timeScale, 0.f);
    deltaTime = dt * scale;
    time += deltaTime;
    ++frameCount;
}

bool Clock::TakeFixedStep() {
    // A small tolerance keeps float frame times (1/60 in 1/50 steps) from losing a step.
    if (fixedTime + fixedDeltaTime > time + 1e-9) return false;
    fixedTime += fixedDeltaTime;
    return true;
}

}  // namespace rt
