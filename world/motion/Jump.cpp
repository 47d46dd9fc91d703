/*
 * Adds a bob of up to 0.015 to the starting local height; each cycle takes 0.03 × 15 = 0.45 s.
 */
#include "world/motion/Jump.h"

#include "engine/scene/World.h"
#include "world/motion/PingPongMath.h"

namespace rt {

void Jump::Awake() {
    randomTime = world().random.Range(0.f, 10.f);
    y = transform().localPosition.y;
}

void Jump::Update() {
    float t = (randomTime + static_cast<float>(world().clock.time)) / 15;
    transform().localPosition.y = y + PingPongValue(t, 0.015f);
}

}  // namespace rt
