/*
 * Checks the path from 2D outline to drawn triangles. Outlines are first cut into triangles and
 * judged by signed area alone, so the tests don't depend on which diagonals are chosen. Sprites
 * are then built from such shapes and drawn by a renderer component in a small scene. After a
 * frame has run, the results are read from the world draw list and from what the backend received.
 * The tests that loop over cases build a new scene for each one, so nothing drawn earlier can
 * affect a later count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Triangulate.h"
#include "tests/engine/gfx/GfxTestScene.h"

namespace rt {

namespace {

// Twice the signed area of triangle o, a, b: positive when it turns counter-clockwise with y up,
// zero when the points lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, with j trailing i by one and starting at the last point so that the closing edge
// is counted. kArrow gives (12 - 2 + 6) / 2 = 8, and its reverse gives -8. An empty list gives 0,
// since the loop doesn't run.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
};

class Triangulation : public ::testing::TestWithParam<PolygonCase> {};

// Triangles that all turn the polygon's way and add up to its area cover it exactly once.
TEST_P(Triangulation, CoversTheConcavePolygonWithSameWindingTriangles) {
    const auto& pts = GetParam().points;
    std::vector<uint32_t> tris;
    ASSERT_TRUE(Triangulate(pts, tris));
    // Cutting a simple polygon of n corners without adding points takes n - 2 triangles: kArrow's
    // 5 corners give 3 triangles, or 9 indices.
    EXPECT_EQ(tris.size(), (pts.size() - 2) * 3);
    float polygon = Area(pts), sum = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        float a = Cross(pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]) * 0.5f;
        // The product is positive only when both signs agree, so one check serves both windings
        // and also rejects triangles of zero area.
        EXPECT_GT(a * polygon, 0) << "triangle " << i / 3 << " turns the other way";
        sum += a;
    }
    // The tolerance scales with the area because kRange, with its 200-unit drop, is far larger
    // than the other outlines.
    EXPECT_NEAR(sum, polygon, 1e-4f * std::fabs(polygon));
}

// Flips the winding while keeping the shape, so the same outline can be tested in both directions.
std::vector<Vec2> Reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

// The corner at (2, 1) is reflex, which makes a notch in the top edge; a simple fan from (0, 0)
// would still work here, but not from every corner.
const std::vector<Vec2> kArrow{{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};
// Three teeth on a bar, with area 6 + 3 * 3 = 15. Five corners are reflex and six points share the
// line y = 1, so candidate triangles often touch other corners.
const std::vector<Vec2> kComb{{0, 0}, {6, 0}, {6, 4}, {5, 4}, {5, 1}, {4, 1}, {4, 4},
                              {3, 4}, {3, 1}, {2, 1}, {2, 4}, {1, 4}, {1, 1}, {0, 1}};
// A mountain-like outline with a long flat base, as the background ranges are.
const std::vector<Vec2> kRange{{0, -200}, {0, 0}, {3, 7}, {6, 2}, {9, 9}, {12, 1}, {15, 5}, {15, -200}};

// kRange is listed clockwise, so reversing it gives a counter-clockwise case. The case names
// become part of the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gfx, Triangulation,
                         ::testing::Values(PolygonCase{"arrowCcw", kArrow},
                                           PolygonCase{"arrowCw", Reversed(kArrow)},
                                           PolygonCase{"comb", kComb}, PolygonCase{"combCw", Reversed(kComb)},
                                           PolygonCase{"range", Reversed(kRange)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulate, RefusesTooFewPointsAndFlatOutlines) {
    // One element with the value 9, a marker that would show if a refused outline had cleared or
    // extended the output.
    std::vector<uint32_t> tris{9};
    EXPECT_FALSE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}}, tris));
    EXPECT_FALSE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}, tris));
    // Five points pass a check on the count, but they all lie on y = 0 and enclose no area.
    EXPECT_FALSE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5f, 0}}, tris));
    EXPECT_EQ(tris, std::vector<uint32_t>{9});  // nothing appended on failure
}

TEST(Sprite, PolygonsAppendWithOffsetIndicesAndRectFitsTheShape) {
    Sprite s;
    s.AddTriangle({-1, 0}, {0, 0}, {-1, 1}, Color::Black());
    ASSERT_TRUE(s.AddPolygon(kArrow, Color::White()));
    EXPECT_EQ(s.vertices.size(), 3 + kArrow.size());
    // The first three indices belong to the triangle added before. The polygon's indices must
    // start at 3, or they would point at that triangle's vertices.
    for (size_t i = 3; i < s.triangles.size(); ++i) EXPECT_GE(s.triangles[i], 3u);
    s.FitRectToShape();
    EXPECT_FLOAT_EQ(s.rect.width, 500);  // x from -1 to 4 at 100 pixels a unit
    EXPECT_FLOAT_EQ(s.rect.height, 300);
    // The pivot is the sprite's origin measured from the rect's lower left corner: the shape
    // starts at x = -1, so 1 * 100 pixels, and at y = 0.
    EXPECT_FLOAT_EQ(s.pivot.x, 100);
    EXPECT_FLOAT_EQ(s.pivot.y, 0);
}

TEST(SpriteRenderer, DrawsTintedMirroredTrianglesAtItsTransform) {
    GfxTestScene scene;
    auto sprite = std::make_shared<Sprite>();
    sprite->AddTriangle({0, 0}, {1, 0}, {0, 1}, {1, 0.5f, 1, 1});
    GameObject& o = scene.world.CreateObject("s");
    o.transform.localPosition = {2, 0, 0};
    o.transform.localScale = {2, 2, 1};
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.color = {0.5f, 1, 1, 0.5f};
    r.flipX = true;
    scene.Frame();
    const DrawList& list = scene.render->WorldList();
    ASSERT_EQ(list.vertices.size(), 3u);
    EXPECT_EQ(scene.render->WorldPoint(list.vertices[1]), (Vec3{0, 0, 0}));  // (1, 0) mirrored, scaled, moved
    // Vertex and renderer colours multiply per channel: 1 * 0.5, 0.5 * 1, 1 * 1 and 1 * 0.5.
    EXPECT_EQ(list.vertices[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
    // A fully transparent tint has to leave no draw item at all, not an invisible one.
    r.color.a = 0;
    scene.Frame();
    EXPECT_TRUE(scene.render->WorldList().items.empty());
}

TEST(SpriteRenderer, LeavesOutTrianglesReachingPastTheSpritesVertices) {
    GfxTestScene scene;
    auto sprite = std::make_shared<Sprite>();
    sprite->AddTriangle({0, 0}, {1, 0}, {0, 1}, Color::White());
    // The sprite has vertices 0 to 2, so index 3 is out of range. Only the triangle using it is
    // dropped; the valid one is still drawn.
    sprite->triangles.insert(sprite->triangles.end(), {0, 2, 3});
    GameObject& o = scene.world.CreateObject("s");
    o.AddComponent<SpriteRenderer>().sprite = sprite;
    scene.Frame();
    EXPECT_EQ(scene.backend->trianglesThisFrame, 1);
}

// A sprite facing the camera is shaded at one distance; a turned one has a distance per vertex,
// and either way every vertex lands where the camera projects its world point.
TEST(SpriteRenderer, OnlySpritesFacingTheCameraAreFlatAndEveryVertexProjectsToItsPoint) {
    // Turning about z keeps the whole sprite in a plane facing the camera, so 20 degrees of it
    // stays flat, while turns about x or y tilt the plane.
    const struct {
        const char* name;
        Vec3 euler;
        bool flat;
    } cases[] = {{"facing", {0, 0, 20}, true},
                 {"turned about y", {0, 50, 0}, false},
                 {"tipped about x", {35, 0, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GfxTestScene scene;
        auto sprite = std::make_shared<Sprite>();
        // Off centre and wider than tall, so that a mirrored or swapped axis would move the
        // corners.
        const Vec2 square[] = {{-1, -1}, {2, -1}, {2, 1}, {-1, 1}};
        ASSERT_TRUE(sprite->AddPolygon(square, Color::White()));
        GameObject& o = scene.world.CreateObject("s");
        o.transform.localPosition = {1, 0.5f, 2};
        o.transform.localEulerAngles = c.euler;
        o.AddComponent<SpriteRenderer>().sprite = sprite;
        scene.Frame();
        ASSERT_EQ(scene.render->WorldList().items.size(), 1u);
        EXPECT_EQ(scene.render->WorldList().items[0].flat, c.flat);
        ASSERT_EQ(scene.backend->vertices.size(), sprite->vertices.size());
        const float height = scene.render->ScreenSize().y;
        for (size_t i = 0; i < sprite->vertices.size(); ++i) {
            const Vec2 p = sprite->vertices[i].position;
            // Worked out from the transform and camera directly, without the renderer. Screen
            // points count y upwards and backend vertices count it downwards, hence the height - y
            // below.
            const Vec3 expected =
                scene.camera->WorldToScreenPoint(o.transform.LocalToWorld().MultiplyPoint({p.x, p.y, 0}));
            EXPECT_NEAR(scene.backend->vertices[i].position.x, expected.x, 1e-3f) << i;
            EXPECT_NEAR(scene.backend->vertices[i].position.y, height - expected.y, 1e-3f) << i;
        }
    }
}

// The test camera sees about x in [-10.26, 10.26] and y in [-5.77, 5.77] at z = 0.
struct CullCase {
    const char* name;
    Vec3 position;
    bool flipX;
    bool drawn;
};

TEST(SpriteRenderer, SkipsOnlySpritesWhollyOffScreen) {
    // The unit square extends right and up from its position. At x = 9.8 it spans 9.8 to 10.8 and
    // crosses the edge at 10.26; at 10.5 it lies wholly outside, but mirrored it spans 9.5 to 10.5
    // and shows again. Culling must therefore take flipX into account.
    const CullCase cases[] = {
        {"centre", {0, 0, 0}, false, true},
        {"across the right edge", {9.8f, 0, 0}, false, true},
        {"across the bottom edge", {0, -6.2f, 0}, false, true},
        {"past the right edge", {10.5f, 0, 0}, false, false},
        {"past the right edge, mirrored back across it", {10.5f, 0, 0}, true, true},
        {"far left", {-20, 0, 0}, false, false},
        {"above", {0, 8, 0}, false, false},
        {"behind the camera", {0, 0, -20}, false, false},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        GfxTestScene scene;
        auto sprite = std::make_shared<Sprite>();
        const Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ASSERT_TRUE(sprite->AddPolygon(square, Color::White()));
        GameObject& o = scene.world.CreateObject("s");
        o.transform.localPosition = c.position;
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = c.flipX;
        scene.Frame();
        EXPECT_EQ(scene.render->WorldList().items.size(), c.drawn ? 1u : 0u);
        // A drawn square is two triangles; a skipped one must not reach the backend either.
        EXPECT_EQ(scene.backend->trianglesThisFrame, c.drawn ? 2 : 0);
    }
}

}  // namespace

}  // namespace rt
