#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/ScreenLayer.h"
#include "engine/scene/WorldSystem.h"

namespace rt {

class Camera;
class Renderer;

// Draws a world each frame: the world pass through the main camera (ambient tint, fog,
// sorted by sorting order then depth, batched by texture), then the screen layers.
class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    RenderBackend& Backend() { return *backend_; }
    Vec2 ScreenSize() const { return backend_->ScreenSize(); }

    void AddRenderer(Renderer& r);
    void RemoveRenderer(Renderer& r);
    void AddScreenLayer(ScreenLayer& layer);
    void RemoveScreenLayer(ScreenLayer& layer);

    // The camera the world pass looks through; the first Camera marked main registers itself.
    Camera* mainCamera = nullptr;
    Color clearColor{0, 0, 0, 1};

    void Render(World& world) override;
    void Present(World& world) override;

private:
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<ScreenLayer*> layers_;
    DrawList worldList_;
    DrawList screenList_;
};

}  // namespace rt
