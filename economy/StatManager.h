#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace rt {

class StatContainer;
class Transform;

// One lifetime statistic; callers add or compare themselves and set the result.
struct Stat {
    int id = 0;
    std::string description;
    int value = 0;
    std::string suffix;
    StatContainer* statContainer = nullptr;  // none for the hidden ones

    // Statistics 3 to 6 are never shown nor changed.
    bool IsHidden() const { return id >= 3 && id <= 6; }
    void UpdateStat(int newValue);
};

// The lifetime statistics, stored together as one integer array, and the rows of their page.
class StatManager final : public Component {
public:
    static StatManager* instance;
    static constexpr int kCount = 13;
    static constexpr const char* kStoreKey = "statValues";

    std::array<Stat, kCount> stats;
    std::string statContainerTemplate;          // a row of the statistics page
    Transform* statContainerParent = nullptr;   // where the template's rows go
    float rowSpacing = 64;                      // interface units from one row to the next

    // The list and its rows are ready at wake, so that every Start may change a statistic.
    void Awake() override;
    void OnDestroy() override;
    // Stores every value.
    void UpdateStats();

private:
    void MakeRow(Stat& stat, int row);
};

}  // namespace rt
