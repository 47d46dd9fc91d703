#include "world/AmbientLight.h"

#include "engine/scene/World.h"

namespace rt {

void AmbientLight::Start() { t = world().Store().GetFloat("AmbientTime", 0.7f); }

}  // namespace rt
