#pragma once

#include <list>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class MenuToggle;
class Npc;

// Owns the enemies: the two lines of active ones (front first) and who a strike reaches.
class NpcManager final : public Component {
public:
    static NpcManager* instance;

    std::list<Npc*> leftNpcs;
    std::list<Npc*> rightNpcs;
    MenuToggle* bloodToggler = nullptr;
    bool paused = false;
    int killCount = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    Npc* Front(int side) const;
    Npc* PlayerAttackCheck(int side, float xPosition) const;
    void KillAll(Vec2 impactVector, Vec2 randomAmount, Npc* keepAlive);
    void SpawnEnemyStarting(int side);
    void PauseAll() { paused = true; }
    void ContinueAll() { paused = false; }
    void OnGameStart() { killCount = 0; }
    void OnGameOver() {}
    bool BloodOn() const;

    std::list<Npc*>& Line(int side) { return side < 0 ? leftNpcs : rightNpcs; }
    const std::list<Npc*>& Line(int side) const { return side < 0 ? leftNpcs : rightNpcs; }
};

}  // namespace rt
