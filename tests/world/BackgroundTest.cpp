#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "world/BackgroundLayer.h"
#include "world/MountainGenerator.h"
#include "world/ObjectRepeater.h"
#include "world/Triangulator.h"

namespace rt {

namespace {
// A bare world with a main camera on a rig: enough for the scenery components alone.
struct Scenery {
    World world{9};
    GameObject* rig = nullptr;
    Camera* camera = nullptr;

    Scenery() {
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>()));
        rig = &world.CreateObject("Rig");
        camera = &rig->AddComponent<Camera>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // A range riding with the camera, as the game's are.
    MountainGenerator& RidingRange(float depth, float x, int order) {
        GameObject& o = world.CreateObject("Range", &rig->transform);
        o.transform.localPosition = {x, 10, depth};
        auto& range = o.AddComponent<MountainGenerator>();
        range.numberOfHills = 12;
        range.scale = 1.7f;
        range.camera = camera;
        range.sortingOrder = order;
        range.material = std::make_shared<Material>();
        return range;
    }
};
}  // namespace

TEST(Mountains, TheOutlineClosesAlongTheBottomAndEveryPeakIsRecorded) {
    for (float scale : {0.5f, 1.f, 3.f}) {
        Scenery s;
        GameObject& o = s.world.CreateObject("Range");
        o.transform.localPosition = {0, 12, 50};
        auto& range = o.AddComponent<MountainGenerator>();
        range.numberOfHills = 8;
        range.scale = scale;
        range.camera = s.camera;
        s.Step();
        const auto& v = range.vertices2D;
        ASSERT_GT(v.size(), 3u + 2 * 8);
        EXPECT_EQ(v[0], (Vec2{0, -200}));
        EXPECT_EQ(v[1], (Vec2{0, 0}));
        EXPECT_EQ(v.back(), (Vec2{v[v.size() - 2].x, -200}));
        EXPECT_EQ(range.heightList.size(), 9u) << "0 -> 0 and one peak a hill";
        EXPECT_FLOAT_EQ(range.yOffset, 12);
        ASSERT_TRUE(range.GetMesh());
        EXPECT_FALSE(range.GetMesh()->triangles.empty());
        EXPECT_EQ(range.GetMesh()->vertices.size(), v.size());
    }
}

TEST(Mountains, ASlopeOfFewerThanThreeStepsGetsNoSpikes) {
    // Without spikes a hill is just its peak and its foot: 2 + 2 x hills + 1 points. Tiny
    // ranges draw steep hills whose slopes often have fewer than three steps.
    Scenery s;
    int plain = 0;
    for (int seed = 0; seed < 40; ++seed) {
        s.world.random.Seed(static_cast<uint64_t>(seed));
        GameObject& o = s.world.CreateObject("Range");
        auto& range = o.AddComponent<MountainGenerator>();
        range.numberOfHills = 1;
        range.scale = 1;
        s.Step();
        // The up-slope always has 6 to 12 steps; the down-slope's steps follow the foot.
        Vec2 peak{};
        for (auto [x, y] : range.heightList)
            if (x != 0) peak = {static_cast<float>(x), y};
        const auto& v = range.vertices2D;
        Vec2 foot = v[v.size() - 2];
        int downSteps = static_cast<int>((foot.x - peak.x) / 0.5f * 0.5f);
        size_t peakIndex = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (static_cast<int>(v[i].x) == static_cast<int>(peak.x) && v[i].y == peak.y) peakIndex = i;
        size_t downPoints = v.size() - 2 - peakIndex - 1;
        if (downSteps < 3) {
            EXPECT_EQ(downPoints, 0u) << seed;
            ++plain;
        }
        EXPECT_EQ(downPoints % 3, 0u) << "spikes come in threes";
        s.world.Destroy(o);
    }
    EXPECT_GT(plain, 0) << "no draw gave a short down-slope; the case went untested";
}

TEST(Mountains, TheRangeEasesSoThePassingPeakSitsAtItsStartingHeight) {
    Scenery s;
    GameObject& o = s.world.CreateObject("Range");
    o.transform.localPosition = {0, 10, 50};
    auto& range = o.AddComponent<MountainGenerator>();
    range.numberOfHills = 6;
    range.scale = 2;
    range.camera = s.camera;
    s.Step();
    auto peak = std::next(range.heightList.begin(), 3);
    s.rig->transform.localPosition.x = static_cast<float>(peak->first) + 0.5f;
    s.Step();
    EXPECT_FLOAT_EQ(range.lastYTarget, 10 - peak->second);
    float before = o.transform.Position().y;
    s.Step(600);
    float after = o.transform.Position().y;
    EXPECT_LT(std::fabs(after - range.lastYTarget), std::fabs(before - range.lastYTarget));
}

TEST(Mountains, OverlappingSpikesGiveUpEarlyWithTheTrianglesFound) {
    // A bow tie: the outline crosses itself, so no ear can be cut past the first few.
    Triangulator bowTie({{0, 0}, {4, 0}, {4, 1}, {2, 0.5f}, {0, 3}, {4, 3}, {2, -1}, {0, 1}});
    std::vector<uint32_t> found = bowTie.Triangulate();
    EXPECT_EQ(found.size() % 3, 0u);
    EXPECT_LT(found.size(), 3u * 6);
    EXPECT_TRUE(Triangulator({{0, 0}, {1, 0}}).Triangulate().empty());
    EXPECT_EQ(Triangulator({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).Triangulate().size(), 6u);
}

// Two ranges riding with the camera as in the game: the far one leaves out only what lies
// below the screen line that the near one's foot covers, and is whole again once the near one
// no longer reaches across the screen.
TEST(Mountains, ARangeLeavesOutOnlyWhatTheNearerRangesFootHides) {
    Scenery s;
    MountainGenerator& far = s.RidingRange(105, -118, 0);
    MountainGenerator& near = s.RidingRange(60, -68, 1);
    near.behind = &far;
    s.Step(3);
    const CameraProjection view = s.camera->Projection();
    auto lowest = [](const Mesh& m) {
        float y = 1e9f;
        for (uint32_t i : m.triangles) y = std::min(y, m.vertices[i].y);
        return y;
    };
    const float cut = lowest(*far.GetMesh());
    ASSERT_GT(cut, -200) << "the far range's foot is left out";
    for (Vec2 v : far.vertices2D) {
        if (v.y < cut) continue;
        EXPECT_TRUE(std::ranges::any_of(far.GetMesh()->triangles, [&](uint32_t i) {
            return far.GetMesh()->vertices[i].x == v.x && far.GetMesh()->vertices[i].y == v.y;
        })) << "every outline point above the line is kept";
    }
    // Where the line lies on screen, the near range's outline is above it at every column.
    const float cutOnScreen = view.WorldToScreen(far.transform().TransformPoint({0, cut, 0})).y;
    const Transform& nt = near.transform();
    for (size_t i = 1; i + 2 < near.vertices2D.size(); ++i) {
        Vec3 a = view.WorldToScreen(nt.TransformPoint({near.vertices2D[i].x, near.vertices2D[i].y, 0}));
        Vec3 b =
            view.WorldToScreen(nt.TransformPoint({near.vertices2D[i + 1].x, near.vertices2D[i + 1].y, 0}));
        if (std::max(a.x, b.x) < 0 || std::min(a.x, b.x) > 2 * view.halfWidth) continue;
        EXPECT_GT(std::min(a.y, b.y), cutOnScreen + 1) << "edge " << i;
    }

    // Moved to start on screen, the near range hides nothing for sure: the far one is whole.
    near.transform().localPosition.x = 0;
    s.Step();
    EXPECT_EQ(lowest(*far.GetMesh()), -200);
}

// The near range rising a little each frame sweeps the far one's cut up past its outline's
// points: each frame the far mesh keeps every outline point above the line and only those,
// every point where an edge was cut lies on the line, and the bounds hold every point.
TEST(Mountains, ACutThatMovesEachFrameKeepsJustWhatLiesAboveTheLine) {
    Scenery s;
    MountainGenerator& far = s.RidingRange(105, -118, 0);
    MountainGenerator& near = s.RidingRange(60, -68, 1);
    near.behind = &far;
    s.Step();
    std::vector<size_t> triangleCounts;
    for (int frame = 0; frame < 240; ++frame) {
        near.transform().localPosition.y += 0.02f;
        s.Step();
        const Mesh& m = *far.GetMesh();
        float cut = 1e9f;
        for (uint32_t i : m.triangles) cut = std::min(cut, m.vertices[i].y);
        ASSERT_GT(cut, -200) << "frame " << frame;
        for (Vec2 v : far.vertices2D) {
            const bool kept = std::ranges::any_of(
                m.triangles, [&](uint32_t i) { return m.vertices[i].x == v.x && m.vertices[i].y == v.y; });
            EXPECT_EQ(kept, v.y >= cut) << "frame " << frame << " point " << v.x << ", " << v.y;
        }
        for (size_t i = far.vertices2D.size(); i < m.vertices.size(); ++i)
            EXPECT_EQ(m.vertices[i].y, cut) << "frame " << frame;
        Vec3 lo = m.vertices[0], hi = lo;
        for (Vec3 v : m.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        EXPECT_TRUE(m.BoundsKnown() && m.BoundsMin() == lo && m.BoundsMax() == hi) << "frame " << frame;
        if (triangleCounts.empty() || triangleCounts.back() != m.triangles.size())
            triangleCounts.push_back(m.triangles.size());
    }
    EXPECT_GE(triangleCounts.size(), 3u) << "the line passes several of the outline's points";
}

TEST(Parallax, FactorZeroStaysWithTheRigAndOneStandsInTheWorld) {
    struct Case {
        float factor;
        Vec3 expectedLocal;
    };
    const Vec3 offset{1, 2, 30}, start{0.5f, 0, 0}, moved{10, 1, -2};
    const Case cases[] = {
        {0, offset + start}, {1, offset + start - moved}, {0.25f, offset + start - moved * 0.25f}};
    for (const Case& c : cases) {
        Scenery s;
        GameObject& o = s.world.CreateObject("Layer", &s.rig->transform);
        o.transform.localPosition = offset;
        auto& layer = o.AddComponent<BackgroundLayer>();
        layer.mover = s.rig;
        layer.parallaxFactor = c.factor;
        layer.startingOffset = start;
        layer.camera = s.camera;
        s.Step();
        s.rig->transform.localPosition = s.rig->transform.localPosition + moved;
        s.Step();
        Vec3 p = o.transform.localPosition;
        EXPECT_NEAR(p.x, c.expectedLocal.x, 1e-4) << c.factor;
        EXPECT_NEAR(p.y, c.expectedLocal.y, 1e-4) << c.factor;
        EXPECT_NEAR(p.z, c.expectedLocal.z, 1e-4) << c.factor;
    }
}

TEST(Parallax, TreeLinesSinkAsTheCameraMovesInPastMinusNine) {
    struct Case {
        float cameraZ, drop;
    };
    const Case cases[] = {{-10, 0}, {-9, 0}, {-8, 0.5f * 0.5f}, {-6, 0.5f * 1.5f}};
    for (const Case& c : cases) {
        Scenery s;
        GameObject& cam = s.world.CreateObject("Cam", &s.rig->transform);
        cam.transform.localPosition = {0, 0, -9};
        s.camera->SetEnabled(false);
        auto& camera = cam.AddComponent<Camera>();
        GameObject& o = s.world.CreateObject("Trees", &s.rig->transform);
        auto& layer = o.AddComponent<BackgroundLayer>();
        layer.mover = s.rig;
        layer.parallaxFactor = 0.5f;
        layer.bgTrees = true;
        layer.camera = &camera;
        s.Step();
        cam.transform.localPosition.z = c.cameraZ;
        s.Step();
        EXPECT_NEAR(o.transform.localPosition.y, -c.drop, 1e-4) << c.cameraZ;
    }
}

TEST(Repeater, APropFifteenBehindStaysAndOneFurtherJumpsAhead) {
    struct Case {
        float behind;
        bool jumps;
    };
    const Case cases[] = {{14.9f, false}, {15, false}, {15.1f, true}, {40, true}};
    for (const Case& c : cases) {
        Scenery s;
        GameObject& holder = s.world.CreateObject("Props");
        auto& repeater = holder.AddComponent<ObjectRepeater>();
        repeater.minDist = 4;
        repeater.maxDist = 8;
        GameObject& prop = s.world.CreateObject("Prop", &holder.transform);
        repeater.objects.push_back(&prop);
        s.Step();
        s.rig->transform.localPosition.x = 100;
        prop.transform.localPosition.x = 100 - c.behind;
        s.Step();
        float x = prop.transform.Position().x;
        if (c.jumps) {
            EXPECT_GE(x, 104) << c.behind;
            EXPECT_LE(x, 108) << c.behind;
        } else {
            EXPECT_FLOAT_EQ(x, 100 - c.behind);
        }
    }
}

}  // namespace rt
