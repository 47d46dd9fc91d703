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

    void Draw(DrawList& out, const Camera& camera) override;
};

}  // namespace rt
