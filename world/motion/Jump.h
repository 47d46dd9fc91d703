#pragma once

#include "engine/scene/Component.h"

namespace rt {

// A small idle bob on game time, out of step with its neighbours.
class Jump final : public Component {
public:
    float y = 0;
    float randomTime = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace rt
