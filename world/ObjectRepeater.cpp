/*
 * Reuses a fixed set of props along the camera's path: Place scatters them all at start or reset,
 * and later moves each one left behind to a new random spot ahead.
 */
#include "world/ObjectRepeater.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"

namespace rt {

namespace {
float CameraX(World& world) {
    auto* render = world.System<RenderSystem>();
    return render && render->mainCamera ? render->mainCamera->transform().Position().x : 0;
}
}  // namespace

void ObjectRepeater::Place(GameObject& o, float aheadOf, float lo, float hi) {
    Transform* parent = o.transform.Parent();
    float parentX = parent ? parent->Position().x : 0;
    Random& rnd = world().random;
    // aheadOf is a world x but localPosition is not, so the parent's x comes off: 100 under a
    // parent at 40 becomes 60.
    float x = aheadOf - parentX + rnd.Range(lo, hi);
    o.transform.localPosition = {x, rnd.Range(minYOffset, maxYOffset), 0};
}

void ObjectRepeater::PlaceAll() {
    for (GameObject* o : objects)
        if (o) Place(*o, 0, -minDist, maxDist);
}

void ObjectRepeater::Update() {
    float cx = CameraX(world());
    for (GameObject* o : objects)
        if (o && o->transform.Position().x < cx - 15) Place(*o, cx, minDist, maxDist);
}

void ObjectRepeater::ResetPosition() {
    Vec3 p = transform().Position();
    // Must precede PlaceAll, which reads each parent's world x.
    transform().SetPosition({0, p.y, p.z});
    PlaceAll();
}

}  // namespace rt
