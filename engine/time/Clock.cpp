/*
 * Turns each frame's raw seconds into scaled, clamped and unclamped time, which fixed steps then
 * catch up with one at a time.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace rt {

void Clock::Advance(double rawSeconds) {
    // A 2-second hitch at the default limit adds 1/3 to unscaledTime but the full 2 to realTime;
    // negative input adds nothing.
    float dt = static_cast<float>(std::clamp(rawSeconds, 0.0, static_cast<double>(maximumDeltaTime)));
    realTime += std::max(rawSeconds, 0.0);
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    float scale = std::max(timeScale, 0.f);
    deltaTime = dt * scale;
    time += deltaTime;
    ++frameCount;
}

std::chrono::system_clock::time_point Clock::Now() const {
    return startDate + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(realTime));
}

bool Clock::TakeFixedStep() {
    // A small tolerance keeps float frame times (1/60 in 1/50 steps) from losing a step.
    if (fixedTime + fixedDeltaTime > time + 1e-9) return false;
    fixedTime += fixedDeltaTime;
    return true;
}

}  // namespace rt
