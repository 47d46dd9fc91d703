#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Batcher.h"
#include "engine/gfx/BlurPass.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Lighting.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/ScreenLayer.h"
#include "engine/scene/WorldSystem.h"

namespace rt {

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
    // Cameras register themselves while enabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // The camera the world pass looks through; the first Camera marked main registers itself.
    Camera* mainCamera = nullptr;
    Color clearColor{0, 0, 0, 1};
    // The layer that draws the scene's curtain, such as the black it opens from. In a frame where
    // it is the topmost layer and the last thing it draws is one colour, showing fully opaque,
    // over every pixel, nothing under it can be seen: the frame is only cleared to that colour,
    // and nothing else is drawn or sent. A layer that is removed stops being the curtain.
    ScreenLayer* curtain = nullptr;
    Lighting lighting;
    Blur blur;

    void Render(World& world) override;
    void Present(World& world) override;

    // Draws the world through `camera`, then `overlay` if given, into an off-screen target of
    // screen size and reads it back; the screen's frame is left as it was. False when the
    // backend has no targets.
    bool CaptureWorld(const Camera& camera, Image& out, ScreenLayer* overlay = nullptr);

    // The last world pass, for inspection; its positions are in view units, WorldPoint gives
    // one back in world units.
    const DrawList& WorldList() const { return worldList_; }
    Vec3 WorldPoint(const DrawVertex& v) const;

private:
    void DrawWorld(const Camera& camera);
    void SortScreenLayers();
    // True when the curtain hides the whole screen this frame; its colour goes to `colour`.
    bool CurtainClosed(Color& colour);
    void DrawScreenLayers();
    void DrawScreenList();
    void SortWorldItems();
    // Appends the item's triangles to the batch, whose vertices start at `base`; with `behind`
    // (per vertex of the item), those reaching behind the camera are left out.
    void AppendTriangles(const DrawList& list, const DrawItem& item, int base, const uint8_t* behind);

    std::unique_ptr<RenderBackend> backend_;
    BlurPass blurPass_;
    std::vector<Renderer*> renderers_;
    std::vector<ScreenLayer*> layers_;
    std::vector<Camera*> cameras_;
    DrawList worldList_;
    CameraProjection worldView_;
    int64_t frame_ = -1;  // the world's frame being drawn
    DrawList screenList_;
    // An item's place in the world pass: its key, then the order the items were drawn in.
    struct DrawOrder {
        uint64_t key;
        uint32_t index;
    };
    std::vector<DrawOrder> order_;
    std::vector<uint8_t> behind_;  // per projected vertex of the current item
    Batcher batcher_;
    TextureId captureTarget_ = 0;
    Vec2 captureSize_;
};

}  // namespace rt
