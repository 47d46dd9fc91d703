/*
 * Drives whole frames through a world and checks what reached the backend: draw order, merging
 * into calls, colours, pixel positions and targets. Small renderers and screen layers fill a
 * DrawList, the renderers with view-space points and the layers with pixels; stepping the scene
 * sorts, projects and submits them, and the NullBackend keeps the calls, vertices and indices for
 * comparison. Objects must be set up before Frame(), and counts are read after the Frame() they
 * speak of. One test works on a DrawList directly, without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "tests/engine/gfx/GfxTestScene.h"

namespace rt {

namespace {

// One triangle at its object's position, with a chosen texture and colour.
class Tri final : public Renderer {
public:
    TextureId texture = 0;
    Color color{1, 1, 1, 1};
    void Draw(DrawList& out, const CameraProjection& view) override {
        Vec3 p = transform().Position();
        // The whole item sorts by the depth of the object's position alone: with the camera at z =
        // -10, an object at z = 30 gets depth 40. The vertices are in view space, so turning them
        // into pixels is left to the render system.
        out.BeginItem(sortingOrder, view.Depth(p), texture, lit);
        uint32_t a = out.AddVertex(view.WorldToView(p), color);
        uint32_t b = out.AddVertex(view.WorldToView(p + Vec3{1, 0, 0}), color);
        uint32_t c = out.AddVertex(view.WorldToView(p + Vec3{0, 1, 0}), color);
        out.AddTriangle(a, b, c);
    }
};

// A full-screen rectangle of one colour.
class Panel final : public ScreenLayer {
public:
    Panel(int order, TextureId texture, Color color) : order_(order), texture_(texture), color_(color) {}
    int LayerSortingOrder() const override { return order_; }
    void DrawScreen(DrawList& out, Vec2 size) override {
        out.BeginItem(0, 0, texture_, false);
        uint32_t a = out.AddVertex({0, 0, 0}, color_);
        uint32_t b = out.AddVertex({size.x, 0, 0}, color_);
        uint32_t c = out.AddVertex({size.x, size.y, 0}, color_);
        uint32_t d = out.AddVertex({0, size.y, 0}, color_);
        out.AddQuad(a, b, c, d);
    }

private:
    int order_;
    TextureId texture_;
    Color color_;
};

Tri& AddTri(GfxTestScene& s, Vec3 pos, int order, TextureId texture, Color color = {1, 1, 1, 1}) {
    GameObject& o = s.world.CreateObject("tri");
    o.transform.localPosition = pos;
    Tri& t = o.AddComponent<Tri>();
    t.sortingOrder = order;
    t.texture = texture;
    t.color = color;
    return t;
}

// The first vertex colour of each call, in draw order.
std::vector<Color> FirstColors(const NullBackend& b) {
    std::vector<Color> out;
    for (const auto& call : b.calls) out.push_back(b.vertices[call.firstVertex].color);
    return out;
}

TEST(RenderSystem, MergesNeighboursThatShareATextureIntoOneCall) {
    GfxTestScene s;
    for (int i = 0; i < 50; ++i) AddTri(s, {i * 0.1f, 0, 0}, 0, 0);
    s.Frame();
    EXPECT_EQ(s.backend->drawCallsThisFrame, 1);
    EXPECT_EQ(s.backend->trianglesThisFrame, 50);

    // Textures alternating in draw order cannot merge; grouping them by order can.
    GfxTestScene t;
    // Depths run from 10 down to 5, so far-first order is creation order and the textures go 1, 2,
    // 1, 2, 1, 2: six calls.
    for (int i = 0; i < 6; ++i) AddTri(t, {0, 0, static_cast<float>(-i)}, 0, 1 + i % 2);
    t.Frame();
    EXPECT_EQ(t.backend->drawCallsThisFrame, 6);
    GfxTestScene u;
    // Now order 0 holds the three items with texture 1 and order 1 the three with texture 2, which
    // leaves two runs.
    for (int i = 0; i < 6; ++i) AddTri(u, {0, 0, static_cast<float>(-i)}, i % 2, 1 + i % 2);
    u.Frame();
    EXPECT_EQ(u.backend->drawCallsThisFrame, 2);
    EXPECT_EQ(u.backend->calls[0].texture, 1u);
    EXPECT_EQ(u.backend->calls[1].texture, 2u);
}

TEST(RenderSystem, SortingOrderBeatsDepthAndFarDrawsFirst) {
    GfxTestScene s;
    // Depths are 10, 40, 15 and 60 for red, green, blue and white. Order 0 goes first with green
    // (40) before blue (15), then red at order 1, then white at order 2. The four textures differ,
    // so each triangle is a call of its own.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    AddTri(s, {0, 0, 0}, 1, 1, red);     // near, but a higher order
    AddTri(s, {0, 0, 30}, 0, 2, green);  // far
    AddTri(s, {0, 0, 5}, 0, 3, blue);    // nearer
    AddTri(s, {0, 0, 50}, 2, 4, white);  // farthest, highest order
    s.Frame();
    EXPECT_EQ(FirstColors(*s.backend), (std::vector<Color>{green, blue, red, white}));
}

// One triangle in front of the camera with a sort key of its own; its texture names it.
class Keyed final : public Renderer {
public:
    // Only a sort key: the vertices stay at z = 5 whatever it holds, so an item with a negative
    // depth is still in front of the camera and gets drawn.
    float depth = 0;
    TextureId texture = 0;
    void Draw(DrawList& out, const CameraProjection&) override {
        out.BeginItem(sortingOrder, depth, texture);
        uint32_t a = out.AddVertex({0, 0, 5}, Color::White());
        uint32_t b = out.AddVertex({1, 0, 5}, Color::White());
        uint32_t c = out.AddVertex({0, 1, 5}, Color::White());
        out.AddTriangle(a, b, c);
    }
};

TEST(RenderSystem, OrderHoldsForNegativeKeysTinyDepthsAndTies) {
    GfxTestScene s;
    // A sort that packs or subtracts keys could misplace these: INT_MIN and INT_MAX overflow a
    // difference, -0 and 0 differ in their bits, and 1e-40 is a denormal that must still count as
    // farther than 0. By index, order 0 sorts as 0 and 7 (depth 5), 9 (1e-40), 3 and 5 (zero), 10
    // (-1e-40), 2 (-2).
    const struct {
        int order;
        float depth;
    } items[] = {{0, 5},      {-3, 1}, {0, -2},      {0, -0.f},   {-3, 7},      {0, 0.f},
                 {2, -1e30f}, {0, 5},  {INT_MIN, 0}, {0, 1e-40f}, {0, -1e-40f}, {INT_MAX, 1}};
    for (size_t i = 0; i < std::size(items); ++i) {
        Keyed& k = s.world.CreateObject("keyed").AddComponent<Keyed>();
        k.sortingOrder = items[i].order;
        k.depth = items[i].depth;
        // A different texture for each item keeps the calls from merging, and subtracting 1 later
        // gives the index back.
        k.texture = static_cast<TextureId>(i + 1);
    }
    s.Frame();
    // Lower orders first; within one, farther first; equal keys (-0 and 0 are one depth) as added.
    std::vector<TextureId> drawn;
    for (const auto& call : s.backend->calls) drawn.push_back(call.texture - 1);
    EXPECT_EQ(drawn, (std::vector<TextureId>{8, 4, 1, 0, 7, 9, 3, 5, 10, 2, 6, 11}));
}

TEST(RenderSystem, ProjectsThroughTheMainCameraWithYDown) {
    GfxTestScene s;
    AddTri(s, {0, 0, 0}, 0, 0);
    s.Frame();
    ASSERT_EQ(s.backend->vertices.size(), 3u);
    // The object and the camera share x = y = 0, so vertex 0 lands in the middle of the 1280 by
    // 720 screen. Vertex 2 is the one a unit higher in world y.
    Vec2 origin = s.backend->vertices[0].position;
    Vec2 up = s.backend->vertices[2].position;
    EXPECT_NEAR(origin.x, 640, 1e-3);
    EXPECT_NEAR(origin.y, 360, 1e-3);
    EXPECT_LT(up.y, origin.y);  // world up is screen up, which is a smaller pixel row
}

TEST(RenderSystem, AmbientAndFogTintLitItemsOnly) {
    GfxTestScene s;
    s.render->lighting.ambient = {0.5f, 0.5f, 0.5f, 1};
    s.render->lighting.fog = true;
    s.render->lighting.fogColor = {0, 0, 1, 1};
    s.render->lighting.fogDensity = 0.05f;
    AddTri(s, {0, 0, 0}, 0, 0, {1, 1, 1, 0.5f});  // 10 in front of the camera
    AddTri(s, {0, 0, 30}, 0, 0, {1, 1, 1, 1});    // 40 in front
    AddTri(s, {0, 0, 30}, 1, 0, {1, 1, 1, 1}).lit = false;
    s.Frame();
    std::vector<Color> c;
    // With three vertices to a triangle, a step of 3 takes the first, which lies on the camera's
    // axis, where depth and straight-line distance are equal.
    for (size_t i = 0; i < s.backend->vertices.size(); i += 3) c.push_back(s.backend->vertices[i].color);
    ASSERT_EQ(c.size(), 3u);  // far lit, near lit, unlit
    // Ambient halves the white to 0.5, then fog blends it towards blue, keeping exp(-(density *
    // distance)^2) of it. At 40 the product is 2 and keep is about 0.018, giving red 0.009 and
    // blue 0.991; at 10 it is 0.5 and keep is about 0.779, giving red 0.389 and blue 0.611.
    auto expected = [](float distance) {
        float keep = std::exp(-(0.05f * distance) * (0.05f * distance));
        return Color{0.5f * keep, 0.5f * keep, 1 + (0.5f - 1) * keep, 1};
    };
    Color far = expected(40), near = expected(10);
    EXPECT_NEAR(c[0].r, far.r, 1e-4);
    EXPECT_NEAR(c[0].b, far.b, 1e-4);
    EXPECT_NEAR(c[1].r, near.r, 1e-4);
    EXPECT_NEAR(c[1].a, 0.5f, 1e-6);  // fog keeps alpha
    EXPECT_EQ(c[2], Color::White());
    EXPECT_GT(c[0].b - c[0].r, c[1].b - c[1].r);  // the farther, the bluer
}

TEST(RenderSystem, DisabledRenderersAndTrianglesBehindTheCameraAreSkipped) {
    GfxTestScene s;
    Tri& hidden = AddTri(s, {0, 0, 0}, 0, 0);
    AddTri(s, {0, 0, -20}, 0, 0);  // behind the camera at z = -10
    hidden.SetEnabled(false);
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 0);
    hidden.SetEnabled(true);
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 1);
}

// Given view-space points and triangles, drawn as one item at a fixed key.
class ViewPoints final : public Renderer {
public:
    std::vector<Vec3> points;
    std::vector<uint32_t> triangles;
    Color color = Color::White();
    bool flat = false;
    void Draw(DrawList& out, const CameraProjection&) override {
        // With one key for all of them, the items tie, keep the order they were created in and sit
        // next to each other, which lets them join one call.
        out.BeginItem(0, 5);
        if (flat) out.MarkFlat();
        for (Vec3 p : points) out.AddVertex(p, color);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            out.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
};

// Neighbours in the order with one texture and shading are projected together; each still
// gets its own colours, places, index offset and near-plane check.
TEST(RenderSystem, NeighboursProjectedTogetherKeepTheirOwnVerticesAndTriangles) {
    GfxTestScene s;
    const struct {
        std::vector<Vec3> points;
        std::vector<uint32_t> triangles;
        bool flat;
        Color color;
    } items[] = {
        {{{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}}, {0, 1, 2, 0, 2, 3}, true, {1, 0, 0, 1}},
        {{{2, 0, 5}, {3, 0, 5}, {3, 1, 5}, {2, 1, 5}}, {0, 1, 2, 0, 2, 3}, true, {0, 1, 0, 1}},
        {{{0, 0, 7}, {1, 0, 7}, {0, 1, 7}}, {0, 1, 2}, true, {1, 0, 1, 1}},  // flat at another distance
        {{{0, 0, 5}, {1, 0, 5}, {0, 1, 6}}, {0, 1, 2}, false, {0, 0, 1, 1}},
        {{{0, 0, 5}, {1, 0, 5}, {0, 1, -1}}, {0, 1, 2}, false, {1, 1, 0, 1}},  // reaches behind
        {{{0, 0, 4}, {1, 0, 4}, {0, 1, 4}}, {0, 1, 2}, false, {0, 1, 1, 1}},
    };
    for (const auto& item : items) {
        auto& v = s.world.CreateObject("points").AddComponent<ViewPoints>();
        v.points = item.points;
        v.triangles = item.triangles;
        v.flat = item.flat;
        v.color = item.color;
        v.lit = false;
    }
    s.Frame();
    ASSERT_EQ(s.backend->calls.size(), 1u);
    // The same projection rebuilt for the backend's screen size, so the comparisons below can ask
    // for exact equality instead of a tolerance.
    const CameraProjection view = s.camera->Projection({1280, 720});
    std::vector<int> expected;
    // Counts vertices over the items in order. The fifth item's three vertices (14 to 16) are
    // still counted although its triangle is dropped, so the last item starts at 17.
    size_t next = 0;
    for (const auto& item : items) {
        for (Vec3 p : item.points) {
            ASSERT_LT(next, s.backend->vertices.size());
            const ScreenVertex& v = s.backend->vertices[next];
            const Vec3 screen = view.ViewToScreen(p);
            // A point nearer than the near plane has no useful screen position, so only its colour
            // is compared.
            if (p.z >= view.nearClip) {
                EXPECT_EQ(v.position.x, screen.x) << next;
                // ViewToScreen counts y upwards and the backend downwards, hence the flip by the
                // screen height.
                EXPECT_EQ(v.position.y, 720 - screen.y) << next;
            }
            EXPECT_EQ(v.color, item.color) << next;
            ++next;
        }
        const bool behind = std::ranges::any_of(item.points, [&](Vec3 p) { return p.z < view.nearClip; });
        // By now next has moved past this item, so next - points.size() is its first vertex. For
        // the second item that is 8 - 4 = 4, and its indices become 4, 5, 6, 4, 6, 7.
        if (!behind)
            for (uint32_t t : item.triangles)
                expected.push_back(static_cast<int>(next - item.points.size() + t));
    }
    EXPECT_EQ(s.backend->vertices.size(), next);
    EXPECT_EQ(s.backend->indices, expected);
}

TEST(RenderSystem, ScreenLayersDrawAfterTheWorldInAscendingOrderBatched) {
    GfxTestScene s;
    AddTri(s, {0, 0, 0}, 0, 0, {1, 0, 0, 1});
    Panel top(10, 0, {0, 1, 0, 1}), bottom(-5, 0, {0, 0, 1, 1}), textured(20, 7, {1, 1, 0, 1});
    s.render->AddScreenLayer(top);
    s.render->AddScreenLayer(textured);
    s.render->AddScreenLayer(bottom);
    s.Frame();
    // The world triangle and both untextured panels share one call; the textured one follows.
    ASSERT_EQ(s.backend->drawCallsThisFrame, 2);
    // Vertices 0 to 2 are the world triangle, 3 to 6 the bottom panel and 7 to 10 the top one.
    const auto& v = s.backend->vertices;
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(v[3].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(v[7].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(s.backend->calls[1].texture, 7u);
    EXPECT_EQ(v[s.backend->calls[1].firstVertex + 2].position, (Vec2{1280, 720}));

    s.render->RemoveScreenLayer(textured);
    s.render->RemoveScreenLayer(top);
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 3);
}

// A curtain layer: a rectangle of one colour, split along its diagonal (or, wrongly, into two
// triangles sharing a side), maybe with a small triangle drawn after it.
class Drape final : public ScreenLayer {
public:
    int order = 100;
    Color color{0.2f, 0.1f, 0.6f, 1};
    TextureId texture = 0;
    Vec2 lo{0, 0}, hi{1280, 720};
    // When set, the triangles are a, b, c and a, b, d: still four corners and two triangles, but
    // they overlap, and at the default size the pixel (640, 719) is under neither.
    bool sharedSide = false;
    bool triangleAfter = false;
    int LayerSortingOrder() const override { return order; }
    void DrawScreen(DrawList& out, Vec2) override {
        out.BeginItem(0, 0, texture, false);
        uint32_t a = out.AddVertex({lo.x, lo.y, 0}, color), b = out.AddVertex({hi.x, lo.y, 0}, color);
        uint32_t c = out.AddVertex({hi.x, hi.y, 0}, color), d = out.AddVertex({lo.x, hi.y, 0}, color);
        out.AddTriangle(a, b, c);
        out.AddTriangle(a, sharedSide ? b : c, d);
        if (triangleAfter)
            out.AddTriangle(out.AddVertex({10, 10, 0}, color), out.AddVertex({20, 10, 0}, color),
                            out.AddVertex({10, 20, 0}, color));
    }
};

TEST(RenderSystem, AClosedCurtainClearsTheFrameToItsColourAndSendsNothing) {
    GfxTestScene s;
    AddTri(s, {0, 0, 0}, 0, 0, {1, 0, 0, 1});
    Panel under(10, 0, {0, 1, 0, 1});
    Drape drape;
    // 0.999 * 255 is 254.7, which rounds to 255; the 0.99 used later gives 252.45 and so 252, no
    // longer opaque.
    drape.color.a = 0.999f;  // an alpha that rounds to the full byte hides as much as 1
    s.render->AddScreenLayer(under);
    s.render->AddScreenLayer(drape);
    s.render->curtain = &drape;
    s.Frame();
    EXPECT_TRUE(s.backend->calls.empty());
    Image image;
    ASSERT_TRUE(s.backend->ReadPixels(image));
    // With no calls recorded, the picture is the clear alone: 0.2 * 255 = 51 and 0.6 * 255 = 153.
    EXPECT_EQ(image.rgba[0], 51);  // the curtain's colour, opaque
    EXPECT_EQ(image.rgba[2], 153);
    EXPECT_EQ(image.rgba[3], 255);

    drape.color.a = 0.99f;  // opening: the world, the panel and the curtain are drawn again
    s.Frame();
    // Everything is untextured, so it all merges into one call that starts with the world's red
    // triangle; the five triangles are one for the world and two each for panel and curtain.
    EXPECT_EQ(FirstColors(*s.backend), (std::vector<Color>{{1, 0, 0, 1}}));
    EXPECT_EQ(s.backend->trianglesThisFrame, 5);

    s.render->RemoveScreenLayer(drape);
    // Removing the layer also resets the curtain pointer, so the render system does not go on
    // pointing at a layer it no longer draws.
    EXPECT_EQ(s.render->curtain, nullptr);
}

TEST(RenderSystem, ACurtainThatMayLetAnythingShowLeavesTheFrameDrawn) {
    // Each change breaks a single condition for replacing the frame by a clear; a Drape left at
    // its defaults would meet them all.
    const struct {
        const char* name;
        void (*change)(Drape&);
    } cases[] = {
        {"textured", [](Drape& d) { d.texture = 3; }},
        {"a pixel short", [](Drape& d) { d.hi.x = 1279; }},
        {"two triangles along one side", [](Drape& d) { d.sharedSide = true; }},
        {"something drawn after it", [](Drape& d) { d.triangleAfter = true; }},
        {"a layer above it", [](Drape& d) { d.order = 5; }},
    };
    for (const auto& c : cases) {
        GfxTestScene s;
        AddTri(s, {0, 0, 0}, 0, 0, {1, 0, 0, 1});
        Panel above(10, 0, {0, 1, 0, 1});
        Drape drape;
        c.change(drape);
        s.render->AddScreenLayer(above);
        s.render->AddScreenLayer(drape);
        s.render->curtain = &drape;
        s.Frame();
        ASSERT_FALSE(s.backend->calls.empty()) << c.name;
        EXPECT_EQ(s.backend->vertices[0].color, (Color{1, 0, 0, 1})) << c.name;  // the world came first
    }
}

TEST(RenderSystem, BlurDrawsTheWorldOffScreenAndReleasesItsTargets) {
    GfxTestScene s;
    AddTri(s, {0, 0, 0}, 0, 0);
    s.Frame();
    EXPECT_EQ(s.backend->LiveTextures(), 0);
    s.render->blur.enabled = true;
    s.render->blur.blurSize = 0;
    s.Frame();
    EXPECT_EQ(s.backend->LiveTextures(), 0);  // size 0 is drawn sharp
    s.render->blur.blurSize = 4;
    s.Frame();
    EXPECT_EQ(s.backend->LiveTextures(), 3);
    ASSERT_FALSE(s.backend->calls.empty());
    EXPECT_NE(s.backend->calls.front().target, 0u);  // the world went to a target
    EXPECT_EQ(s.backend->calls.back().target, 0u);   // and the result to the screen
    s.Frame();
    EXPECT_EQ(s.backend->LiveTextures(), 3);  // reused, not remade
    // The count staying at three after a resize shows that the old targets are freed; keeping them
    // would leave six.
    s.backend->SetScreenSize({800, 600});
    s.Frame();
    EXPECT_EQ(s.backend->LiveTextures(), 3);  // remade at the new size
}

TEST(RenderSystem, CaptureReadsAnOffScreenImageOfScreenSize) {
    GfxTestScene s;
    s.render->clearColor = {0, 0, 1, 1};
    AddTri(s, {0, 0, 0}, 0, 0);
    s.Frame();
    Image image;
    ASSERT_TRUE(s.render->CaptureWorld(*s.camera, image));
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_EQ(image.rgba[2], 255);  // the clear colour's blue
    EXPECT_NE(s.backend->calls.back().target, 0u);
}

// Index triples come from outside code (interface sprites, meshes): those reaching past the
// item's vertices are left out, whole, and the rest keep their order.
TEST(DrawList, AddTrianglesLeavesOutTrianglesReachingPastTheItemsVertices) {
    struct Case {
        const char* what;
        std::vector<uint32_t> relative;
        uint32_t offset;
        std::vector<uint32_t> kept;
    };
    const Case cases[] = {
        {"all fit", {0, 1, 2, 2, 1, 3}, 0, {0, 1, 2, 2, 1, 3}},
        {"all fit after the offset", {0, 1, 2}, 1, {1, 2, 3}},
        {"one reaches past", {0, 1, 2, 0, 4, 1, 1, 2, 3}, 0, {0, 1, 2, 1, 2, 3}},
        {"the offset pushes one past", {0, 1, 2, 1, 2, 3}, 1, {1, 2, 3}},
        {"a trailing pair is not a triangle", {0, 1, 2, 3, 3}, 0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.BeginItem(0, 0);
        list.AddVertex({}, Color::White());  // a previous item's vertex: indices stay item-relative
        list.BeginItem(0, 0);
        // Four vertices make 0 to 3 the valid results of index plus offset. With offset 1, the
        // triple 1, 2, 3 becomes 2, 3, 4 and is dropped.
        list.AddVertices(4);
        list.AddTriangles(c.relative, c.offset);
        const DrawItem& item = list.items.back();
        ASSERT_EQ(item.indexCount, c.kept.size());
        EXPECT_EQ(std::vector<uint32_t>(list.Indices(item), list.Indices(item) + item.indexCount), c.kept);
    }
}

TEST(RenderSystem, SteadyFramesDoNotGrowTheDrawList) {
    GfxTestScene s;
    for (int i = 0; i < 20; ++i) AddTri(s, {i * 0.2f, 0, 0}, i % 3, 0);
    s.Frame();
    // Taken after the first frame, which sizes the buffers. Equal data pointers five frames later
    // mean that neither buffer had to move to larger storage.
    const ScreenVertex* before = s.backend->vertices.data();
    const DrawVertex* list = s.render->WorldList().vertices.data();
    for (int i = 0; i < 5; ++i) s.Frame();
    EXPECT_EQ(s.render->WorldList().vertices.data(), list);
    EXPECT_EQ(s.backend->vertices.data(), before);
}

}  // namespace

}  // namespace rt
