#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The ranking screen and the title holder's record.
class LeaderboardsManager final : public Component {
public:
    static LeaderboardsManager* instance;

    bool isOpen = false;  // the ranking screen is shown

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void GetZorvaneData();
};

}  // namespace rt
