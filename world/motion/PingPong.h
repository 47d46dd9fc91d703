#pragma once

#include "engine/scene/Component.h"

namespace rt {

// A pulse in size on real time, so it keeps beating while the game is paused.
class PingPong final : public Component {
public:
    float speed = 1;
    float minSize = 1;
    float maxSize = 1;

    void Update() override;
};

}  // namespace rt
