#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/ui/KeptRoom.h"
#include "engine/ui/UiGeometry.h"
#include "engine/util/Color.h"

namespace rt {

class GlyphAtlas;

// One element's triangles as its canvas keeps them: points are the element's local points
// through its map less the map's translation, y up; the canvas adds the translation and flips
// them to the draw list's y-down pixels when it copies them (UiBatch). So an element that only
// moves keeps its triangles.
struct UiTriangles {
    struct Run {
        TextureId texture = 0;
        uint32_t vertexCount = 0, indexCount = 0;
    };
    std::vector<Run> runs;  // consecutive pieces on one texture share a run
    KeptVector<DrawVertex> vertices;
    KeptVector<uint32_t> indices;  // relative to their run's first vertex
    // The points' bounds, found when they were made; with no points, low is above high
    // everywhere, so nothing counts as on a screen.
    Vec2 low, high;

    void Clear() {
        runs.clear();
        vertices.clear();
        indices.clear();
    }
    void FindBounds();
    // True when, moved by `translation`, every point lies beyond one edge of a screen this
    // size (y up): nothing of it would show. Adding the translation to the bounds is the same
    // sum each point gets, so no point can land inside when its bound is out.
    bool OffScreen(Vec2 translation, Vec2 screen) const {
        return high.x + translation.x < 0 || low.x + translation.x > screen.x || high.y + translation.y < 0 ||
               low.y + translation.y > screen.y;
    }
};

// What a graphic draws with: builds its triangles from points in its local space.
class UiMesh {
public:
    UiMesh(UiTriangles& into, const UiAffine& toScreen, float scaleFactor, GlyphAtlas* atlas)
        : out_(into), toScreen_(toScreen), scaleFactor_(scaleFactor), atlas_(atlas) {}

    float ScaleFactor() const { return scaleFactor_; }
    GlyphAtlas* Atlas() const { return atlas_; }

    // A local rectangle; uv are texture coordinates of its top-left and bottom-right corners.
    void Quad(Vec2 min, Vec2 max, Color color, TextureId texture = 0, Vec2 uvTopLeft = {0, 0},
              Vec2 uvBottomRight = {1, 1});
    // Starts a run of triangles on `texture`; vertex indices are relative to the run.
    void BeginRun(TextureId texture);
    uint32_t Vertex(Vec2 local, Color color, Vec2 uv = {});
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Many at once: room for `count` vertices of the run, written in place with Point, and
    // index triples relative to the run; triples reaching past the run's vertices are left out.
    DrawVertex* Vertices(size_t count);
    Vec3 Point(Vec2 local) const {
        Vec2 p = toScreen_.Linear(local);
        return {p.x, p.y, 0};
    }
    void Triangles(std::span<const uint32_t> relative);

private:
    UiTriangles::Run& CurrentRun() { return out_.runs.back(); }

    UiTriangles& out_;
    UiAffine toScreen_;
    float scaleFactor_;
    GlyphAtlas* atlas_;
    uint32_t runBase_ = 0;  // first vertex of the current run, relative to its UiTriangles run
};

}  // namespace rt
