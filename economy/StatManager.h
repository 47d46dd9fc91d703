#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace rt {

// One lifetime statistic; callers add or compare themselves and set the result.
struct Stat {
    int id = 0;
    std::string description;
    int value = 0;
    std::string suffix;

    bool IsHidden() const { return id >= 3 && id <= 6; }
    void UpdateStat(int newValue) {
        if (!IsHidden()) value = newValue;
    }
};

class StatManager final : public Component {
public:
    static StatManager* instance;
    static constexpr int kCount = 13;

    std::array<Stat, kCount> stats;

    void Awake() override;
    void OnDestroy() override;
    void UpdateStats() {}
};

}  // namespace rt
