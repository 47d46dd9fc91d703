#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace rt {

// Stages a moment of the game for pictures: a tab of the main menu, the pause menu, the resume
// countdown, or a run left to its end. Presses the same controls a player would, on real time.
class Stage final : public Component {
public:
    // The names --stage accepts.
    static bool Known(const std::string& name);

    std::string name;

    void Update() override;

private:
    int step_ = 0;
    double at_ = 0;
};

}  // namespace rt
