#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Moves its object to the right at 10 × speed units a second and can sway it about z.
class TestMovement final : public Component {
public:
    float speed = 1;
    bool rotate = false;
    bool move = true;
    double nextRotationTime = 0;
    float targetRotation = 0;
    float rotationSpeed = 1;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace rt
