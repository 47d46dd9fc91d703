/*
 * Copies the main camera's Euler angles in LateUpdate; without a render system or main camera, the
 * rotation stays unchanged.
 */
#include "world/motion/LockRotation.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"

namespace rt {

void LockRotation::LateUpdate() {
    auto* render = world().System<RenderSystem>();
    if (render && render->mainCamera)
        transform().SetEulerAngles(render->mainCamera->transform().EulerAngles());
}

}  // namespace rt
