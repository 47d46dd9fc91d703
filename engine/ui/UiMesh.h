#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/util/Color.h"

namespace rt {

class GlyphAtlas;

// Collects one canvas's triangles into the screen draw list: local points go through an
// element's map to screen pixels and are flipped to the draw list's y-down pixels. Pieces
// sharing a texture stay in one item, so a canvas costs few draw calls.
class UiMesh {
public:
    UiMesh(DrawList& out, int sortingOrder, Vec2 screenSize, float scaleFactor, GlyphAtlas* atlas)
        : out_(out),
          order_(sortingOrder),
          screenHeight_(screenSize.y),
          scaleFactor_(scaleFactor),
          atlas_(atlas) {}

    float ScaleFactor() const { return scaleFactor_; }
    GlyphAtlas* Atlas() const { return atlas_; }

    // A local rectangle; uv are texture coordinates of its top-left and bottom-right corners.
    void Quad(const UiAffine& toScreen, Vec2 min, Vec2 max, Color color, TextureId texture = 0,
              Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
    // Starts a run of triangles on `texture`; vertex indices are relative to the run.
    void BeginRun(TextureId texture);
    uint32_t Vertex(const UiAffine& toScreen, Vec2 local, Color color, Vec2 uv = {});
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        out_.AddTriangle(runBase_ + a, runBase_ + b, runBase_ + c);
    }
    // Many at once: room for `count` vertices of the run, written in place with Pixels, and
    // index triples relative to the run.
    DrawVertex* Vertices(size_t count) { return out_.AddVertices(count); }
    Vec3 Pixels(const UiAffine& toScreen, Vec2 local) const {
        Vec2 p = toScreen.Apply(local);
        return {p.x, screenHeight_ - p.y, 0};
    }
    void Triangles(std::span<const uint32_t> relative) { out_.AddTriangles(relative, runBase_); }

private:
    DrawList& out_;
    int order_;
    float screenHeight_;
    float scaleFactor_;
    GlyphAtlas* atlas_;
    bool begun_ = false;
    TextureId texture_ = 0;
    uint32_t itemBase_ = 0;  // first vertex of the current draw item
    uint32_t runBase_ = 0;   // first vertex of the current run, relative to the item
};

}  // namespace rt
