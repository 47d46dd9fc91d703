#pragma once

#include "engine/gfx/GrowBuffer.h"
#include "engine/gfx/RenderBackend.h"

namespace rt {

// Gathers screen triangles and sends them to the backend in one call per run of items that
// share a texture. Its buffers only grow: a steady frame neither allocates nor clears them.
class Batcher final {
public:
    // Starts (or continues) a run for `texture` kept within `clip`; a different texture or
    // clip, or a full run, flushes the run before.
    void Use(RenderBackend& backend, TextureId texture, const std::optional<ScreenRect>& clip);
    // Room for `count` more vertices or indices at the end of the run, to be written in place;
    // DropIndices gives back what was not used.
    ScreenVertex* AppendVertices(size_t count) { return vertices_.Append(count); }
    int* AppendIndices(size_t count) { return indices_.Append(count); }
    void DropIndices(size_t count) { indices_.Drop(count); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    void Flush(RenderBackend& backend);

private:
    // A run that holds this many vertices is sent before the next items join it, so the batch
    // (and what the backend converts it into) stays about this size however much a frame draws.
    static constexpr size_t kRunVertices = 2048;

    GrowBuffer<ScreenVertex> vertices_;
    GrowBuffer<int> indices_;
    TextureId texture_ = 0;
    std::optional<ScreenRect> clip_;
};

}  // namespace rt
