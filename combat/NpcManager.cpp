#include "combat/NpcManager.h"

#include "combat/Npc.h"
#include "ui/MenuToggle.h"

namespace rt {

NpcManager* NpcManager::instance = nullptr;

void NpcManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Npc* NpcManager::Front(int side) const {
    const auto& line = Line(side);
    return line.empty() ? nullptr : line.front();
}

Npc* NpcManager::PlayerAttackCheck(int side, float xPosition) const {
    Npc* f = Front(side);
    if (!f) return nullptr;
    if (f->markedForKill) return f;
    bool inside = side > 0 ? f->X() < xPosition : f->X() > xPosition;
    return inside ? f : nullptr;
}

void NpcManager::KillAll(Vec2, Vec2, Npc* keepAlive) {
    for (int side : {-1, 1}) {
        auto& line = Line(side);
        std::erase_if(line, [keepAlive](Npc* n) { return n != keepAlive; });
    }
}

void NpcManager::SpawnEnemyStarting(int) {}

bool NpcManager::BloodOn() const { return !bloodToggler || bloodToggler->isOn; }

}  // namespace rt
