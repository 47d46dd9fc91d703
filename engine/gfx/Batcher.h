#pragma once

#include <vector>

#include "engine/gfx/RenderBackend.h"

namespace rt {

// Gathers screen triangles and sends them to the backend in one call per run of items that
// share a texture.
class Batcher final {
public:
    // Starts (or continues) a run for `texture`; a different texture flushes the run before.
    void Use(RenderBackend& backend, TextureId texture);
    // Appends a vertex and returns its index within the current run.
    int AddVertex(const ScreenVertex& v) {
        vertices_.push_back(v);
        return static_cast<int>(vertices_.size()) - 1;
    }
    void AddIndex(int i) { indices_.push_back(i); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    void Flush(RenderBackend& backend);

private:
    std::vector<ScreenVertex> vertices_;
    std::vector<int> indices_;
    TextureId texture_ = 0;
};

}  // namespace rt
