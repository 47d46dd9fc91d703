/*
 * Asks the world to destroy the component's own object from Start.
 */
#include "world/motion/InstantDestroy.h"

#include "engine/scene/World.h"

namespace rt {

void InstantDestroy::Start() { world().Destroy(gameObject()); }

}  // namespace rt
