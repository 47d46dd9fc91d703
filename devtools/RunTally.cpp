#include "devtools/RunTally.h"

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/NpcManager.h"

namespace rt {

RunTally* RunTally::instance = nullptr;

void RunTally::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RunTally::LateUpdate() {
    if (NpcManager* npcs = NpcManager::instance) {
        // The run's count starts again at 0 with every run.
        if (npcs->killCount < lastKillCount_) lastKillCount_ = 0;
        kills += npcs->killCount - lastKillCount_;
        lastKillCount_ = npcs->killCount;
        maxActiveEnemies = std::max(maxActiveEnemies, static_cast<int>(npcs->ActiveCount()));
    }
    if (CharacterManager* fighter = CharacterManager::instance) {
        bool down = fighter->currentState == CharacterManager::State::Falling;
        if (down && !fighterDown_) ++deaths;
        fighterDown_ = down;
    }
}

}  // namespace rt
