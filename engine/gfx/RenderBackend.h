#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

struct ScreenVertex {
    Vec2 position;  // pixels, y down
    Color color;
    Vec2 uv;
};

// Where the triangles go: the SDL window or nothing at all (headless runs count them).
// Init/BeginFrame/Draw/EndFrame/Present like a backend seam of an immediate-mode GUI.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual Vec2 ScreenSize() const = 0;  // pixels
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // Replaces the w x h rectangle at (x, y); `rgba` rows are `pitch` bytes apart.
    virtual void UpdateTexture(TextureId id, int x, int y, int w, int h, const uint8_t* rgba, int pitch) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // A texture that can be drawn into and then drawn with, filtered linearly (0: not supported,
    // and then effects that need one are skipped). Freed with DestroyTexture.
    virtual TextureId CreateRenderTarget(int /*width*/, int /*height*/) { return 0; }
    // Where the following draws go: a render target, or 0 for the screen.
    virtual void SetRenderTarget(TextureId /*target*/) {}
    virtual void Clear(Color /*color*/) {}  // the current target

    // Resets the counters, targets the screen and clears it.
    virtual void BeginFrame(Color clear) = 0;
    // One call draws many triangles sharing a texture (0: untextured).
    virtual void DrawTriangles(const ScreenVertex* vertices, int vertexCount, const int* indices,
                               int indexCount, TextureId texture) = 0;
    // Keeps the pixels of the following draws within `clip` (null: anywhere on the target).
    virtual void SetClip(const ScreenRect* /*clip*/) {}
    virtual bool ReadPixels(Image& out) = 0;  // the current target as drawn so far
    virtual void Present() = 0;

    int drawCallsThisFrame = 0;
    int trianglesThisFrame = 0;
};

}  // namespace rt
