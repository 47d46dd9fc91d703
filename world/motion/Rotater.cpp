/*
 * Advances each Euler angle by speed times the frame time.
 */
#include "world/motion/Rotater.h"

#include <cmath>

#include "engine/scene/World.h"

namespace rt {

namespace {
// The floor also brings negatives into range: -30 becomes 330, and 370 becomes 10.
float Wrap360(float a) { return a - std::floor(a / 360) * 360; }
}  // namespace

void Rotater::Update() {
    Vec3 e = transform().EulerAngles();
    float dt = world().clock.deltaTime;
    transform().SetEulerAngles(
        {Wrap360(e.x) + speed.x * dt, Wrap360(e.y) + speed.y * dt, Wrap360(e.z) + speed.z * dt});
}

}  // namespace rt
