#pragma once

#include "engine/gfx/ParticleSystem.h"
#include "engine/util/Vec.h"

namespace rt {

class Transform;
class World;

// Blood is drawn over the fighters.
inline constexpr int kBloodSortingOrder = 20;

// A burst of blood streaks under `parent`, fired by Play(); it falls in the world, not with its parent.
ParticleSystem& BloodEmitter(World& world, Transform& parent, const char* name, Vec3 at, Vec3 rotation, int burst,
                             float spread, FloatRange speed);

}  // namespace rt
