/*
 * Speed is in units per second: from 1 to 3 at speed 1, a round trip takes 4 s.
 */
#include "world/motion/UpAndDown.h"

#include "engine/scene/World.h"
#include "world/motion/PingPongMath.h"

namespace rt {

void UpAndDown::Update() {
    float t = static_cast<float>(world().clock.time) * speed;
    transform().localPosition.y = minY + PingPongValue(t, maxY - minY);
}

}  // namespace rt
