/*
 * Gives a rendering test a world to fill, a Frame() that steps it by a sixtieth of a second, and
 * raw pointers for reading what was recorded.
 */
#pragma once

#include <memory>

#include "engine/gfx/Camera.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"

namespace rt {

// A headless world drawing into a NullBackend, with a main camera at z = -10.
struct GfxTestScene {
    World world;
    NullBackend* backend = nullptr;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;

    GfxTestScene() {
        auto b = std::make_unique<NullBackend>();
        // Kept before b is moved into the render system, since b is null from then on.
        backend = b.get();
        backend->recordVertices = true;
        render = &world.AddSystem(std::make_unique<RenderSystem>(std::move(b)));
        GameObject& cam = world.CreateObject("Main Camera");
        cam.transform.localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
    }
    void Frame() { world.Step(1.0 / 60); }
};

}  // namespace rt
