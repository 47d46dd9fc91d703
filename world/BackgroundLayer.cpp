/*
 * Places the layer each frame from positions recorded in Start, not from its last position, so
 * errors do not add up.
 */
#include "world/BackgroundLayer.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"

namespace rt {

float BackgroundLayer::CameraZ() {
    if (!camera)
        if (auto* render = world().System<RenderSystem>()) camera = render->mainCamera;
    return camera ? camera->transform().localPosition.z : 0;
}

void BackgroundLayer::Start() {
    zoomOffset = CameraZ();
    camOffset = mover ? mover->transform.Position() : Vec3{};
    offset = transform().localPosition;
    originalY = camOffset.y;
}

void BackgroundLayer::LateUpdate() {
    if (!mover) return;
    float cameraZ = CameraZ();
    // At cameraZ = -5 the reference drops by 2, sinking the layer by 2 * parallaxFactor; further
    // out than -9 the cap holds it.
    if (bgTrees) camOffset.y = std::min(originalY - 0.5f * (cameraZ + 9), originalY);
    Vec3 p = startingOffset + offset - (mover->transform.Position() - camOffset) * parallaxFactor;
    if (zoomEffectOn) {
        float f = parallaxFactor + 0.1f;
        // With parallaxFactor 0.4, a cameraZ rise of 2 lowers z by 10.
        p.z = offset.z - 20 * (cameraZ - zoomOffset) * f * f;
    }
    transform().localPosition = p;
}

}  // namespace rt
