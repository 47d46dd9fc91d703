#pragma once

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

// Spins its object in the world at `speed` degrees a second about each axis, on game time.
class Rotater final : public Component {
public:
    Vec3 speed;

    void Update() override;
};

}  // namespace rt
