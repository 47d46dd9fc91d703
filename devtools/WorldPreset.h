#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Starts the scene at a chosen time of day and in a chosen weather (pictures and checks).
class WorldPreset final : public Component {
public:
    float timeOfDay = -1;  // phase 0 ... 1; negative: as stored
    int weather = -1;      // WeatherManager's kinds; negative: as the timer deals them

    void Start() override;
};

}  // namespace rt
