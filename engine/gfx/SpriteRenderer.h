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
    // The sprite's local bounds (off-screen sprites are skipped before their triangles are
    // made) and whether its triangles fit its vertices, found again when the sprite changes.
    // The check is inline: it is asked of every sprite drawn, and almost always passes.
    void Measure() {
        if (measured_ != sprite || measuredVertices_ != sprite->vertices.size() ||
            measuredIndices_ != sprite->triangles.size())
            Remeasure();
    }
    void Remeasure();
    std::shared_ptr<const Sprite> measured_;
    size_t measuredVertices_ = 0, measuredIndices_ = 0;
    Vec2 boundsMin_, boundsMax_;
    bool trianglesFit_ = false;
};

}  // namespace rt
