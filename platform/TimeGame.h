#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Asks the host for its timed advertisement every TargetTime seconds of game time.
class TimeGame final : public Component {
public:
    static TimeGame* instance;

    float TargetTime = 120;
    double time = 0;  // game time of the last request

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace rt
