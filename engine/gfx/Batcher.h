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
    // Room for `count` more vertices or indices at the end of the run, to be written in place;
    // DropIndices gives back what was not used.
    ScreenVertex* AppendVertices(size_t count) {
        vertices_.resize(vertices_.size() + count);
        return vertices_.data() + vertices_.size() - count;
    }
    int* AppendIndices(size_t count) {
        indices_.resize(indices_.size() + count);
        return indices_.data() + indices_.size() - count;
    }
    void DropIndices(size_t count) { indices_.resize(indices_.size() - count); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    void Flush(RenderBackend& backend);

private:
    std::vector<ScreenVertex> vertices_;
    std::vector<int> indices_;
    TextureId texture_ = 0;
};

}  // namespace rt
