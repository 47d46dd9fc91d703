#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Moves its object's local y between minY and maxY and back on game time.
class UpAndDown final : public Component {
public:
    float speed = 1;
    float minY = 0;
    float maxY = 0;

    void Update() override;
};

}  // namespace rt
