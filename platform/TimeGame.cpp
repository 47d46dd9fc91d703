#include "platform/TimeGame.h"

#include "engine/host/HostSystem.h"
#include "engine/scene/World.h"

namespace rt {

TimeGame* TimeGame::instance = nullptr;

void TimeGame::Awake() {
    // One timer for the whole app: a second copy takes its object with it.
    if (instance && instance != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
}

void TimeGame::Start() { time = world().clock.time; }

void TimeGame::FixedUpdate() {
    if (instance != this) return;
    double now = world().clock.time;
    if (now - time >= TargetTime) {
        time = now;
        CallHost(world(), "Time");
    }
}

void TimeGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace rt
