#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/NpcLine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
class HitMarkers;
class NpcManager;
class ParticleSystem;
class Ragdoll;
class SkeletonAnimation;
class SpriteRenderer;
struct EventData;
struct Hat;
struct TrackEntry;
struct Weapon;

// One enemy fighter on the roof: runs at the fighter, blocks and slides while it has hit sides
// left, dies as a bleeding ragdoll, or strikes the fighter down when it reaches him. Positions
// are local to the travelling frame, like the player's.
class Npc final : public Component {
public:
    enum class State {
        Deactive = 0,
        Running = 1,
        Hitting = 2,
        Waiting = 3,
        Triggered = 4,
        Falling = 5,
        Dead = 6
    };

    State currentState = State::Deactive;
    int side = 1;
    std::vector<int> hitSides;
    float speed = 3;
    float pausedSpeed = 3;
    float gap = 0;
    float hitDistance = 0.4f;
    bool markedForKill = false;
    bool isSpecial = false;
    bool isLieutenant = false;
    bool dontReset = false;
    float slideTarget = 0;
    float slideSpeed = 0;
    double waitEndTime = 0;
    Vec2 playerImpactVector;
    bool ragdollApplied = false;
    NpcNode node;
    const Weapon* currentWeapon = nullptr;
    const Hat* currentHat = nullptr;
    Color defaultColor{1, 1, 1, 1};
    Vec3 bloodRotation, bloodBurstRotation;
    Vec3 bloodPos, bloodBurstPos;

    // Scene references (the template's).
    SkeletonAnimation* rig = nullptr;
    GameObject* head = nullptr;  // follows the head bone: where an examiner's speech shows
    Ragdoll* ragdoll = nullptr;
    NpcManager* manager = nullptr;
    ParticleSystem* blood = nullptr;
    ParticleSystem* bloodBurst = nullptr;
    ParticleSystem* fatalityBlood1 = nullptr;
    ParticleSystem* fatalityBlood2 = nullptr;
    Transform* bloodTransform = nullptr;
    Transform* bloodBurstTransform = nullptr;
    HitMarkers* hitMarkers = nullptr;
    SpriteRenderer* hatSprite = nullptr;
    SpriteRenderer* weapon1Sprite = nullptr;
    SpriteRenderer* weapon2Sprite = nullptr;
    SpriteRenderer* weapon2hSprite = nullptr;
    GameObject* hatGlow = nullptr;

    Npc();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Vec3 Position() const { return transform().localPosition; }
    float X() const { return transform().localPosition.x; }

    void Activate();
    void EquipHat();
    void EquipWeapon();
    void ChangeState(State newState);
    bool CanBeHit() const {
        return currentState == State::Running || currentState == State::Hitting ||
               currentState == State::Triggered;
    }
    bool CanHit() const;
    void MarkForKill();
    void UnMarkForKill();
    void WaitToGetHit();
    void GotHit(Vec2 hitVector);
    void Hit();
    void CompleteHit();
    void Die(Vec2 hitVector);
    void SilentDie();
    void Fell();
    void StartJustBlood();
    void Pause();
    void Continue();
    void CanReset();
    void Reset();
    void OnRigEvent(const TrackEntry& entry, const EventData& e);
    // The finishing move's two moments: the fighter is struck down, then the run ends.
    void LandFatality();
    void EndFatality();
    bool FatalityHasItsEvents() const;
    void ShineBack();

    // The weapon family's id ("Fist" when nothing is worn).
    const std::string& CategoryId() const;

private:
    void Mirror();
    void TintEquipment(Color c, bool withTwoHanded);
    void FadeMarker();
    void RunStep();
    void WaitStep();
    bool BloodOn() const;
    void RefreshAnimationNames();
    // Kept per weapon family so the killing blow never builds a name.
    std::string fatalityName_;
    std::string fatalityGotHitName_;
    uint64_t rigSubscription_ = 0;
};

}  // namespace rt
