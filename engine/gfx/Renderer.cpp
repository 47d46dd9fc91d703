/*
 * Registers a renderer with the world's RenderSystem while it is enabled, and holds its clip.
 */
#include "engine/gfx/Renderer.h"

#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"

namespace rt {

void Renderer::ClipThisFrame(const std::optional<ScreenRect>& rect) {
    clip_ = rect;
    // ClipIn compares this stamp, so the clip lapses without a reset.
    clipFrame_ = world().clock.frameCount;
}

void Renderer::OnEnable() {
    if (auto* rs = world().System<RenderSystem>()) rs->AddRenderer(*this);
}

void Renderer::OnDisable() {
    if (auto* rs = world().System<RenderSystem>()) rs->RemoveRenderer(*this);
}

}  // namespace rt
