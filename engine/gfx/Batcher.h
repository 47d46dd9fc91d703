#pragma once

#include <vector>

#include "engine/gfx/RenderBackend.h"

namespace rt {

// Gathers screen triangles and sends them to the backend in one call per run of items that
// share a texture. Its buffers only grow: a steady frame neither allocates nor clears them.
class Batcher final {
public:
    // Starts (or continues) a run for `texture`; a different texture flushes the run before.
    void Use(RenderBackend& backend, TextureId texture);
    // Room for `count` more vertices or indices at the end of the run, to be written in place;
    // DropIndices gives back what was not used.
    ScreenVertex* AppendVertices(size_t count) { return Grow(vertices_, vertexCount_, count); }
    int* AppendIndices(size_t count) { return Grow(indices_, indexCount_, count); }
    void DropIndices(size_t count) { indexCount_ -= count; }
    int VertexCount() const { return static_cast<int>(vertexCount_); }
    void Flush(RenderBackend& backend);

private:
    template <class T>
    static T* Grow(std::vector<T>& buffer, size_t& used, size_t count) {
        if (buffer.size() < used + count) buffer.resize(used + count);
        T* at = buffer.data() + used;
        used += count;
        return at;
    }

    std::vector<ScreenVertex> vertices_;
    std::vector<int> indices_;
    size_t vertexCount_ = 0, indexCount_ = 0;
    TextureId texture_ = 0;
};

}  // namespace rt
