#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

// The ranking screen and the title holder's record.
class LeaderboardsManager final : public Component {
public:
    static LeaderboardsManager* instance;

    bool isOpen = false;  // the ranking screen is shown
    // The title holder's record: device id, name, weapon id, hat id, belt level; empty while
    // no holder is known.
    std::vector<std::string> zorvaneData;
    // This install's id, which tells whether the player holds the title himself.
    std::string deviceId;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void GetZorvaneData();
    // The holder's belt level (entry 4) when it is a whole number; false otherwise.
    static bool ParseBeltLevel(const std::vector<std::string>& data, int& level);
};

}  // namespace rt
