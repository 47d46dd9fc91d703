#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/NpcLine.h"
#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class MenuToggle;
class Npc;
class Transform;

// Owns the enemies: the pool, the two lines of active ones (front first), who is in the
// fighter's reach, who may strike him, who a strike reaches, and the endless spawn schedule.
class NpcManager final : public Component {
public:
    static NpcManager* instance;

    static constexpr int poolSize = 80;
    static constexpr float baseSpawnDistance = 10;
    static constexpr float minSpeed = 3;
    static constexpr float maxSpeed = 6;

    std::vector<Npc*> npcPool;
    NpcLine leftNpcs;
    NpcLine rightNpcs;
    std::string npcTemplate = "Prefabs/Enemy";
    Transform* poolTransform = nullptr;
    Transform* activeTransform = nullptr;
    Transform* uiTransform = nullptr;
    MenuToggle* bloodToggler = nullptr;
    bool paused = false;
    int killCount = 0;
    int lieutenantKillCount = 0;
    double gameStartTime = 0;
    int diffTier = 0;
    int progress = 0;
    int targetProgress = 30;
    bool spawnBreak = false;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the pool, once: in the frame after the manager starts, so the first frame is shown
    // without waiting for eighty enemies to be made, or sooner if an enemy is asked for.
    void MakePool();
    // Adds `count` enemies to the pool beyond its usual size.
    void GrowPool(int count);
    Npc* SpawnEnemy(int side, float gap, float spd, int type);
    Npc* SpawnEnemyStarting(int side);
    void PrepareSpawn(float minGap, float maxGap, int typeL, int typeR, float spd);
    Npc* PlayerAttackCheck(int side, float xPosition) const;
    void NpcMarkCheck(int side);
    void NpcAttackCheck(int side);
    void PauseAll();
    void ContinueAll();
    void KillAll(Vec2 impactVector, Vec2 randomAmount, Npc* keepAlive);
    void SilentKillAll();
    void OnGameStart();
    void OnGameOver();
    void RemoveNpc(int side);
    // Takes an enemy out of whichever line holds it (it is that line's front when it dies).
    void RemoveFromLine(Npc& npc);
    void ResetNpc(Npc& npcToReset);
    void ResetAndRemove(int side);
    void CheckAndDestroyExcessEnemy();
    bool BloodOn() const;

    Npc* Front(int side) const { return Line(side).front(); }
    NpcLine& Line(int side) { return side < 0 ? leftNpcs : rightNpcs; }
    const NpcLine& Line(int side) const { return side < 0 ? leftNpcs : rightNpcs; }
    size_t ActiveCount() const { return leftNpcs.size() + rightNpcs.size(); }
    // Every enemy made for the pool, wherever it is now.
    const std::vector<Npc*>& AllNpcs() const { return all_; }

private:
    void AddEnemies(int count);
    bool AddToPool();
    Npc* TakeFromPool();
    Npc* ReclaimBody();
    float FighterX() const;
    float FighterZ() const;
    std::vector<Npc*> all_;
    bool loggedEmptyPool_ = false;
    bool poolMade_ = false;
    int64_t poolFrame_ = 0;  // the frame the pool is made in
};

}  // namespace rt
