#pragma once

#include <memory>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace rt {

// Draws a shared sprite at its transform, tinted and optionally mirrored.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    void Draw(DrawList& out, const CameraProjection& view) override;

private:
    // The sprite's local bounds, found again when the sprite changes; off-screen sprites
    // are skipped before their triangles are made.
    void UpdateBounds();
    std::shared_ptr<const Sprite> boundsOf_;
    size_t boundsVertexCount_ = 0;
    Vec2 boundsMin_, boundsMax_;
};

}  // namespace rt
