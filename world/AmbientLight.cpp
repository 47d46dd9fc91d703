#include "world/AmbientLight.h"

#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

void AmbientLight::Start() {
    t = world().Store().GetFloat("AmbientTime", 0.7f);
    if (!(t >= 0 && t <= 1)) {
        LogWarning("light: stored \"AmbientTime\" ", t, " is not a phase of the day; starting at 0.7");
        t = 0.7f;
    }
}

}  // namespace rt
