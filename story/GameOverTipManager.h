#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace rt {

// The hints of the game-over screen, handed out in turn; the turn is kept across launches.
class GameOverTipManager final : public Component {
public:
    static GameOverTipManager* instance;
    static constexpr int kTipCount = 9;

    std::array<std::string, kTipCount> tips;
    int lastTipIndex = 0;  // 1-based number of the hint shown last; 0 before the first

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    const std::string& GetNextTip();
    void Save();
};

}  // namespace rt
