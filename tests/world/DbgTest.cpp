/*
 * Lets the game run for twenty simulated seconds, then prints the main camera's position and, for
 * each object the "Bushes" repeater holds, its world position beside its screen point, without
 * checking any of them.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "tests/scene/GameWorld.h"
#include "world/ObjectRepeater.h"
namespace rt {
TEST(Dbg, Bushes) {
    GameWorld g;
    g.StepSeconds(20);
    Camera& cam = *g.world.System<RenderSystem>()->mainCamera;
    Vec3 c = cam.transform().Position();
    printf("cam %f %f %f\n", c.x, c.y, c.z);
    auto* r = g.world.Find("Bushes")->GetComponent<ObjectRepeater>();
    for (auto* o : r->objects) {
        Vec3 p = o->transform.Position();
        Vec3 s = cam.WorldToScreenPoint(p);
        printf("bush %f %f %f -> %f %f\n", p.x, p.y, p.z, s.x, s.y);
    }
}
}  // namespace rt
