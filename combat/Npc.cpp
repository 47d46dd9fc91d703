#include "combat/Npc.h"

namespace rt {

void Npc::WaitToGetHit() {
    if (!hitSides.empty()) hitSides.erase(hitSides.begin());
    currentState = hitSides.empty() ? State::Running : State::Waiting;
}

void Npc::GotHit(Vec2) {
    if (hitSides.empty()) currentState = State::Dead;
}

void Npc::Hit() { currentState = State::Hitting; }

}  // namespace rt
