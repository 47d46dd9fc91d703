/*
 * Samples the fight in LateUpdate and turns passing state into totals and peaks. Kills are added
 * as differences of the manager's own count, falls are counted on the change into Falling, and the
 * two enemy figures keep their highest sample. A manager that is absent skips its half of the
 * sample.
 */
#include "devtools/RunTally.h"

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"

namespace rt {

RunTally* RunTally::instance = nullptr;

namespace {

bool InLine(const NpcManager& npcs, const Npc& npc) {
    for (int side : {-1, 1})
        for (const Npc* n = npcs.Front(side); n; n = n->node.next)
            if (n == &npc) return true;
    return false;
}

int CountStrays(const NpcManager& npcs) {
    int strays = 0;
    for (const Npc* npc : npcs.AllNpcs()) {
        if (npc->transform().Parent() == npcs.poolTransform) continue;
        if (npc->currentState == Npc::State::Falling || npc->currentState == Npc::State::Dead) continue;
        if (!InLine(npcs, *npc)) ++strays;
    }
    return strays;
}

}  // namespace

void RunTally::OnDestroy() {
    // Only the registered tally clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (instance == this) instance = nullptr;
}

void RunTally::LateUpdate() {
    if (NpcManager* npcs = NpcManager::instance) {
        // The run's count starts again at 0 with every run.
        if (npcs->killCount < lastKillCount_) lastKillCount_ = 0;
        // With 7 seen last and 9 now, 2 are added; when a new run shows 1, the mark has dropped to
        // 0 and 1 is added.
        kills += npcs->killCount - lastKillCount_;
        lastKillCount_ = npcs->killCount;
        maxActiveEnemies = std::max(maxActiveEnemies, static_cast<int>(npcs->ActiveCount()));
        strayEnemies = std::max(strayEnemies, CountStrays(*npcs));
    }
    if (CharacterManager* fighter = CharacterManager::instance) {
        bool down = fighter->currentState == CharacterManager::State::Falling;
        if (down && !fighterDown_) ++deaths;
        fighterDown_ = down;
    }
}

}  // namespace rt
