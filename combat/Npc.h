#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/util/Vec.h"

namespace rt {

// One enemy fighter on the roof. Positions are local to the travelling frame, like the player's.
class Npc final : public Component {
public:
    enum class State { Deactive = 0, Running = 1, Hitting = 2, Waiting = 3, Triggered = 4, Falling = 5, Dead = 6 };

    State currentState = State::Deactive;
    int side = 1;
    std::vector<int> hitSides;
    float speed = 3;
    bool markedForKill = false;
    bool isSpecial = false;

    Vec3 Position() const { return transform().localPosition; }
    float X() const { return transform().localPosition.x; }

    bool CanBeHit() const {
        return currentState == State::Running || currentState == State::Hitting || currentState == State::Triggered;
    }
    void WaitToGetHit();
    void GotHit(Vec2 hitVector);
    void Hit();
};

}  // namespace rt
