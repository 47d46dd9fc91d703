#pragma once

#include "engine/scene/Component.h"

namespace rt {

// Counts over the whole program run what headless runs report: enemies killed, the fighter's falls,
// and the most enemies in play at once.
class RunTally final : public Component {
public:
    static RunTally* instance;

    int kills = 0;
    int deaths = 0;
    int maxActiveEnemies = 0;
    // The most enemies at once that were out of the pool yet neither in a line nor falling or
    // lying dead: an enemy taken from the pool and never given back. Always 0 in a sound game.
    int strayEnemies = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int lastKillCount_ = 0;
    bool fighterDown_ = false;
};

}  // namespace rt
