#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Opens the ranking screen once, as soon as the leaderboard service has answered and the menu
// is up: a window run can then take its screenshot.
class LeaderboardsOpener final : public Component {
public:
    double notBefore = 1.5;  // real seconds, so the menu has arrived

    void Update() override;
};

}  // namespace rt
