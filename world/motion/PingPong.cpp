/*
 * Scales all axes equally from minSize to maxSize; if maxSize isn't larger, the size stays at
 * minSize.
 */
#include "world/motion/PingPong.h"

#include "engine/scene/World.h"
#include "world/motion/PingPongMath.h"

namespace rt {

void PingPong::Update() {
    float t = static_cast<float>(world().clock.unscaledTime) * speed;
    float s = minSize + PingPongValue(t, maxSize - minSize);
    transform().localScale = {s, s, s};
}

}  // namespace rt
