/*
 * Holds one pending run and draws it when the next item cannot join. Callers must Flush after
 * their last item, or that run stays undrawn.
 */
#include "engine/gfx/Batcher.h"

namespace rt {

void Batcher::Use(RenderBackend& backend, TextureId texture, const std::optional<ScreenRect>& clip) {
    const bool full = vertices_.size() >= kRunVertices;
    // The old run goes out before the new texture and clip replace the ones Flush draws with.
    if ((texture != texture_ || clip != clip_ || full) && !indices_.empty()) Flush(backend);
    texture_ = texture;
    clip_ = clip;
}

void Batcher::Flush(RenderBackend& backend) {
    if (!indices_.empty()) {
        if (clip_) backend.SetClip(&*clip_);
        backend.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size()), texture_);
        if (clip_) backend.SetClip(nullptr);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace rt
