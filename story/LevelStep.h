#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

class Npc;
class SkeletonAnimation;
class World;

// One action of an exam's scripted opening. Started once, then polled every frame until it
// reports that it is finished. Steps keep their own time in real seconds, so they run on while
// the game is slowed or frozen; only the object movement follows game time.
class LevelStep {
public:
    explicit LevelStep(World& w) : world(w) {}
    virtual ~LevelStep() = default;

    double startTime = 0;

    virtual void Start();
    virtual bool Update() { return true; }

protected:
    double Now() const;
    World& world;
};

class LevelStep_Wait final : public LevelStep {
public:
    LevelStep_Wait(World& w, float duration) : LevelStep(w), duration(duration) {}
    float duration;
    bool Update() override { return startTime + duration < Now(); }
};

// Plays an animation on a fighter and turns him; an empty name only turns him.
class LevelStep_Animation final : public LevelStep {
public:
    LevelStep_Animation(World& w, SkeletonAnimation* rig, std::string animationName, bool loop,
                        float duration, bool flip)
        : LevelStep(w),
          rig(rig),
          animationName(std::move(animationName)),
          loop(loop),
          flip(flip),
          duration(duration) {}
    SkeletonAnimation* rig;
    std::string animationName;
    bool loop;
    bool flip;
    float duration;
    void Start() override;
    bool Update() override { return startTime + duration <= Now(); }
};

// Puts the camera's chase object on one target, halfway between two, or on a fixed point.
class LevelStep_CameraFocus final : public LevelStep {
public:
    LevelStep_CameraFocus(World& w, GameObject* target1, GameObject* target2, Vec3 position, Vec3 offset)
        : LevelStep(w), target1(target1), target2(target2), targetPosition(position), offset(offset) {}
    GameObject* chaser = nullptr;
    Ref<GameObject> target1;
    Ref<GameObject> target2;
    Vec3 targetPosition;
    Vec3 offset;
    void Start() override;
    bool Update() override { return true; }
};

// Opens the tip box, or (open false) closes it after `duration`.
class LevelStep_Tip final : public LevelStep {
public:
    LevelStep_Tip(World& w, std::string text, bool open, float duration, bool timed)
        : LevelStep(w), text(std::move(text)), open(open), duration(duration), timed(timed) {}
    std::string text;
    bool open;
    float duration;
    bool timed;
    void Start() override;
    bool Update() override;
};

// A speech bubble over `targetObject`; waits for the typing, then a tap or the reading time.
class LevelStep_Speech final : public LevelStep {
public:
    LevelStep_Speech(World& w, std::string text, GameObject* targetObject, float duration, bool timed)
        : LevelStep(w), text(std::move(text)), targetObject(targetObject), duration(duration), timed(timed) {}
    std::string text;
    Ref<GameObject> targetObject;
    float duration;
    bool textEnded = false;
    bool timed;
    void Start() override;
    bool Update() override;
};

// Brings the examiner in just outside the right edge (a place on the roof), coloured, turned
// and equipped. Building the step
// already spawns him, so the later steps of the script can name him.
class LevelStep_SummonNpc final : public LevelStep {
public:
    LevelStep_SummonNpc(World& w, Color color, int side, float waitTime, float scale, bool isMiniboss,
                        std::string weaponString, std::string hatString);
    Vec3 summonPos;
    Color color;
    int side;
    float waitTime;
    float scale;
    bool isMiniboss;
    std::string hatString;
    std::string weaponString;
    Npc* miniBoss = nullptr;
    void Start() override;
    bool Update() override;
};

// Holds the examiner (speed 0) or gives him his hit sides and sets him running (speed -1).
class LevelStep_NpcEdit final : public LevelStep {
public:
    LevelStep_NpcEdit(World& w, Npc* npc, int level, float speed)
        : LevelStep(w), npc(npc), level(level), speed(speed) {}
    Npc* npc;
    int level;
    float speed;
    void Start() override;
    bool Update() override { return true; }

    // The examiner's number of hit sides at a story level.
    static int HitCount(int level);
};

// Walks an object on the train from where it is to just inside the right edge, on game time.
// Its positions are on the roof (local to the travelling frame), like the player's.
class LevelStep_ObjectMovement final : public LevelStep {
public:
    LevelStep_ObjectMovement(World& w, GameObject* objectToMove, float duration, bool deactivateWhenComplete)
        : LevelStep(w),
          objectToMove(objectToMove),
          duration(duration),
          deactivateWhenComplete(deactivateWhenComplete) {}
    Ref<GameObject> objectToMove;
    Vec3 targetPosition;
    float duration;
    bool deactivateWhenComplete;
    Vec3 originalPosition;
    Vec3 step;
    float elapsedTime = 0;
    void Start() override;
    bool Update() override;
};

}  // namespace rt
