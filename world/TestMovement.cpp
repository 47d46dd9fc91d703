/*
 * Drifts an object along its local x and eases its z angle towards a target redrawn at random
 * intervals of the world's clock.
 */
#include "world/TestMovement.h"

#include "engine/scene/World.h"

namespace rt {

void TestMovement::Start() { nextRotationTime = world().clock.time + 5; }

void TestMovement::LateUpdate() {
    float dt = world().clock.deltaTime;
    Transform& t = transform();
    if (move) t.localPosition.x += dt * 10 * speed;
    if (rotate) {
        Random& rnd = world().random;
        if (world().clock.time > nextRotationTime) {
            rotationSpeed = rnd.Range(1.f, 2.f);
            nextRotationTime = world().clock.time + rnd.Range(8, 20);
            targetRotation = targetRotation < 0 ? static_cast<float>(rnd.Range(0, 10))
                                                : static_cast<float>(rnd.Range(-9, 1));
        }
        float& z = t.localEulerAngles.z;
        // Closes a share of the remaining gap each frame: 0.2% at dt = 0.02 and rotationSpeed = 1,
        // so the turn slows near the target.
        z += (targetRotation - z) * (dt * rotationSpeed / 10);
    }
}

}  // namespace rt
