#pragma once

#include <cstdint>
#include <string>

#include "combat/InputManager.h"
#include "combat/SideQueue.h"
#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
class Npc;
class NpcManager;
class ParticleSystem;
class Ragdoll;
class SkeletonAnimation;
struct EventData;
struct TrackEntry;

// The player's fighter: takes buffered taps, dashes and strikes, recovers after a miss, takes
// the enemy's killing blow and is restored after each run. Positions are on the train roof,
// in the travelling frame all fighters share (their local positions).
class CharacterManager final : public Component {
public:
    enum class State { Deactive = 0, Idle = 1, Running = 2, Recovering = 3, Falling = 4 };

    static CharacterManager* instance;

    static constexpr float runTime = 0.1f;
    static constexpr float baseRecoveryTime = 0.2f;
    static constexpr float zoomDuration = 1.0f;
    static constexpr int comboSize = 4;
    // Where fighters stand on the roof, in the travelling frame.
    static constexpr float fighterHeight = 1.268555f;
    static constexpr float fighterDepth = -1.22f;

    State currentState = State::Deactive;
    int side = 1;
    float baseRange = 3;
    int comboIndex = 0;
    SideQueue inputQueue;
    Npc* markedNpc = nullptr;
    bool willHit = false;
    double runStartTime = 0;
    Vec2 runStartPlayerPos;
    Vec2 runTargetPos;
    double recoveryStartTime = 0;
    bool isZooming = false;
    double lastZoomTime = 0;
    // A developer knob, never set in play: no enemy strikes him, so one run lasts as long as
    // a measurement needs.
    bool untouchable = false;

    // Scene references.
    SkeletonAnimation* rig = nullptr;
    NpcManager* npcManager = nullptr;
    Ragdoll* ragdoll = nullptr;
    GameObject* head = nullptr;
    ParticleSystem* blood1 = nullptr;
    ParticleSystem* blood2 = nullptr;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnAttackPressed(int attackSide);
    void ProcessInput();
    void StartAttack();
    void ChangeState(State newState);
    float GetReach() const;
    float GetRange() const { return baseRange; }
    float GetThreatXPos(int attackSide) const;
    bool CanBeHit() const { return !untouchable && currentState != State::Running; }
    void GotHit(Vec2 iVector, bool applyRagdoll);
    void Reset();
    void Activate() { ChangeState(State::Idle); }
    void OnRigEvent(const TrackEntry& entry, const EventData& e);

    // The fighter's position on the roof.
    Vec3 Position() const;
    void SetPosition(Vec3 p);

private:
    bool InStoryFight() const;
    void EndDash();
    InputManager::Subscription tapSubscription_ = 0;
    bool defeatCounted_ = false;
    uint64_t rigSubscription_ = 0;
};

}  // namespace rt
