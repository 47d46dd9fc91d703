#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/scene/Component.h"

namespace rt {

struct CameraProjection;

// Base of every world drawable (sprites, meshes, particles, trails, skeletons). While it is
// enabled on an active object it is registered with the world's RenderSystem, which asks it
// for its triangles each frame and sorts them by sorting order, then depth.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    bool lit = true;  // takes the scene's ambient tint and fog

    // Appends this drawable's triangles with positions in view units (`view.ToView` of its
    // local-to-world matrix, or `view.WorldToView` of world points); use BeginItem for each
    // sorted piece. It runs in a Transform::ReadOnlyPass: it reads transforms, never moves one.
    virtual void Draw(DrawList& out, const CameraProjection& view) = 0;

    // In this frame's pass through the main camera, only its pixels within `rect` are drawn,
    // for what is known to be hidden outside it (none: all of them); set again in each frame
    // it holds for.
    void ClipThisFrame(const std::optional<ScreenRect>& rect);
    // The clip set for `frame`, or null.
    const ScreenRect* ClipIn(int64_t frame) const { return clipFrame_ == frame && clip_ ? &*clip_ : nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<ScreenRect> clip_;
    int64_t clipFrame_ = -1;
};

}  // namespace rt
