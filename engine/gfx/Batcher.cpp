#include "engine/gfx/Batcher.h"

namespace rt {

void Batcher::Use(RenderBackend& backend, TextureId texture) {
    if (texture != texture_ && !indices_.empty()) Flush(backend);
    texture_ = texture;
}

void Batcher::Flush(RenderBackend& backend) {
    if (!indices_.empty())
        backend.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size()), texture_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace rt
