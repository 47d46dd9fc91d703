#pragma once

#include "engine/scene/Component.h"

namespace rt {

// The three belt missions of the current set.
class MissionManager final : public Component {
public:
    static MissionManager* instance;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void OnGameStart() {}
    void OnGameOver() {}
    void OnEnemyKilled(int kind);
};

}  // namespace rt
