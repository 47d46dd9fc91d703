/*
 * Checks the ground from its key points up to the picture on screen. The first tests drive the
 * point generator and the chunk builder alone, with seeded randomness and no world: key points
 * become surface points, and those become a lit strip and a body below it. The later tests run the
 * whole game and read the two terrain objects that take turns holding chunks, while the camera
 * travels, leaps ahead or is sent back. The last one projects ground and mountains to the screen
 * to compare them there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SceneManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/util/Random.h"
#include "tests/scene/GameWorld.h"
#include "world/MountainGenerator.h"
#include "world/Terrain2D.h"
#include "world/TerrainManager.h"

namespace rt {

namespace {
constexpr float kScreen = 1280;

// The chunk points at the two meshes beside it, so a Built has to stay where it was made: a copy's
// chunk would still fill the original's meshes.
struct Built {
    Mesh mesh;
    Mesh body;
    TerrainChunk chunk{&mesh, &body, nullptr};
};

TerrainManager& Ground(GameWorld& g) { return *g.world.Find("Terrain")->GetComponent<TerrainManager>(); }
}  // namespace

TEST(Ground, KeyPointsRunInFlatThenAlternateBetweenZeroAndAHillTop) {
    Random random(7);
    TerrainGenerator gen(random, kScreen);
    EXPECT_EQ(gen[0], (Vec3{0, 0, 0}));
    EXPECT_EQ(gen[1], (Vec3{-kScreen, 0, 0}));
    EXPECT_EQ(gen[2], (Vec3{0, 0, 0}));
    // Checked before the loop, because asking for an index past the last point generates more of
    // them.
    EXPECT_EQ(gen.LastGeneratedPointIndex(), 5);  // one batch of six
    for (int i = 3; i < 600; ++i) {
        Vec3 p = gen[i];
        Vec3 before = gen[i - 1];
        EXPECT_GE(p.y, 0) << i;
        EXPECT_GT(p.x, before.x) << i;
        if (i % 2 == 0) {
            EXPECT_FLOAT_EQ(p.y, 0) << "every hill returns to the ground, point " << i;
        } else {
            float dx = (p.x - before.x) / 3;
            EXPECT_GE(dx, 200 - 1e-3f) << i;
            EXPECT_LE(dx, 500 + 1e-3f) << i;
            EXPECT_LE(p.y, 1.25f * dx + 1e-3f) << i;
        }
    }
}

TEST(Ground, ReusingIndicesMovesTheLastUsedPointToTheFront) {
    struct Case {
        int generateUpTo, lastUsed;
        int expectedLast;  // _lastGeneratedPointIndex afterwards
    };
    // The points from the last used one onwards move to the front, so the new last index is the
    // old one less lastUsed: with 11 and 7, points 7 to 11 become 0 to 4. With 11 and 11 a single
    // point is left, at index 0.
    const Case cases[] = {{5, 0, 5}, {5, 3, 2}, {11, 11, 0}, {11, 7, 4}};
    for (const Case& c : cases) {
        Random random(3);
        TerrainGenerator gen(random, kScreen);
        // Read only to make the generator reach this index; the value is replaced on the next
        // line. Both points compared later must be fetched before the reset renumbers them.
        Vec3 kept = gen[c.generateUpTo];
        kept = gen[c.lastUsed];
        Vec3 last = gen[gen.LastGeneratedPointIndex()];
        gen.ResetToLastUsedIndex(c.lastUsed);
        EXPECT_EQ(gen.LastGeneratedPointIndex(), c.expectedLast) << c.lastUsed;
        EXPECT_EQ(gen[0], kept) << c.lastUsed;
        EXPECT_EQ(gen[gen.LastGeneratedPointIndex()], last) << c.lastUsed;
    }
}

TEST(Ground, TheFirstChunkRunsInFlatFromMinusTheScreenWidthToZero) {
    Random random(11);
    Terrain2D terrain(random, kScreen);
    Built b;
    terrain.GenerateMeshWithWidth(3500, b.chunk);
    const auto& s = terrain.SurfacePoints();
    ASSERT_GT(s.size(), 10u);
    EXPECT_FLOAT_EQ(s.front().x, -kScreen);
    // Each key-point pair gives its start point twice in a row.
    EXPECT_EQ(s[0], s[1]);
    for (Vec3 p : s) {
        if (p.x <= 0) {
            EXPECT_FLOAT_EQ(p.y, 0) << p.x;
        }
    }
    EXPECT_GE(s.back().x, 3500);
    // A chunk ends exactly on a key point, even if that lies past the length asked for, which lets
    // the next chunk start from the same point.
    EXPECT_EQ(s.back(), terrain.terrainGenerator[terrain._toKeyPointIndex]);
    // Two vertices a point: the lit top on the line, the strip's bottom one textureSize lower.
    ASSERT_EQ(b.mesh.vertices.size(), 2 * s.size());
    // Surface point k owns vertices 2k (top) and 2k + 1 (bottom), so vertices 2 and 3 belong to
    // s[1].
    EXPECT_EQ(b.mesh.vertices[2], s[1]);
    EXPECT_FLOAT_EQ(b.mesh.vertices[3].y, s[1].y - 10);
    // Each gap between neighbouring points is a quad of two triangles, hence six indices; n points
    // have n - 1 gaps.
    EXPECT_EQ(b.mesh.triangles.size(), 6 * (s.size() - 1));
    EXPECT_EQ(b.body.vertices.size(), 2 * s.size());
}

TEST(Ground, ConsecutiveChunksJoinAtTheSameKeyPoint) {
    Random random(5);
    Terrain2D terrain(random, kScreen);
    Built b;
    for (int chunk = 1; chunk <= 6; ++chunk) {
        // Copied before the next chunk is generated, since SurfacePoints() then describes the new
        // one.
        Vec3 lastEnd = chunk > 1 ? terrain.SurfacePoints().back() : Vec3{};
        // The argument is the x to reach, counted from the world's start, and not the length of
        // this chunk: the second call passes 7000.
        terrain.GenerateMeshWithWidth(3500.f * static_cast<float>(chunk), b.chunk);
        const auto& s = terrain.SurfacePoints();
        if (chunk > 1) {
            EXPECT_NEAR(s.front().x, lastEnd.x, 1e-2) << chunk;
            EXPECT_NEAR(s.front().y, lastEnd.y, 1e-2) << chunk;
        }
        EXPECT_GE(s.back().x, 3500.f * static_cast<float>(chunk));
        EXPECT_LT(terrain.terrainGenerator.LastGeneratedPointIndex(), 20) << "the buffer stays compact";
    }
}

TEST(Ground, TheSceneBuildsAtMostOneChunkAFrameAndTheThirdReplacesTheFirst) {
    GameWorld g;
    g.Step(2);
    TerrainManager& ground = Ground(g);
    EXPECT_EQ(ground.CurrentTerrainObjectIndex(), 0);
    EXPECT_FLOAT_EQ(ground.MeshMaxX(), TerrainManager::kChunkLength);
    auto* collider = ground.TerrainObject(0)->GetComponent<EdgeCollider2D>();
    ASSERT_TRUE(collider);
    EXPECT_GT(collider->points.size(), 100u) << "the ragdolls land on the hill line";

    // The camera leaps far ahead: the ground catches up one chunk a frame.
    Camera& camera = *g.world.System<RenderSystem>()->mainCamera;
    // The camera's parent is moved, so the camera keeps its place on the rig.
    Transform* mover = camera.transform().Parent();
    mover->Translate({400, 0, 0});
    std::vector<int> built;
    for (int i = 0; i < 20; ++i) {
        float before = ground.MeshMaxX();
        g.Step();
        float grown = ground.MeshMaxX() - before;
        EXPECT_TRUE(grown == 0 || grown == TerrainManager::kChunkLength) << i;
        if (grown > 0) built.push_back(ground.CurrentTerrainObjectIndex());
    }
    ASSERT_GE(built.size(), 3u);
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(built[1], 0) << "the third chunk goes into mesh0";
    EXPECT_GE(ground.MeshMaxX(), ground.CameraX());
}

TEST(Ground, TheGroundAlwaysCoversTheScreenAlsoAfterTheTrainIsSentBack) {
    GameWorld g;
    Camera& camera = *g.world.System<RenderSystem>()->mainCamera;
    TerrainManager& ground = Ground(g);
    auto covered = [&](const char* when) {
        // The screen's edges where the ground stands, in the ground's own units.
        Vec2 screen = g.world.System<RenderSystem>()->ScreenSize();
        // Sends a ray through the pixel and follows it to the plane z = 0: from an origin at z =
        // -10 with direction z 0.5, t is 20. The hit is turned into the ground's local x because
        // the mesh bounds are local too.
        auto edge = [&](float px) {
            Ray ray = camera.ScreenPointToRay({px, screen.y * 0.2f, 0});
            float t = (0 - ray.origin.z) / ray.direction.z;
            return ground.transform().InverseTransformPoint(ray.GetPoint(t)).x;
        };
        // Starts inside out, so the first mesh with vertices sets both ends. Empty meshes are
        // skipped, as their bounds say nothing about coverage.
        float from = 1e9f, to = -1e9f;
        for (int i = 0; i < 2; ++i) {
            const Mesh& m = *ground.TerrainObject(i)->GetComponent<MeshRenderer>()->mesh;
            if (m.vertices.empty()) continue;
            from = std::min(from, m.BoundsMin().x);
            to = std::max(to, m.BoundsMax().x);
        }
        EXPECT_LE(from, edge(0)) << when;
        EXPECT_GE(to, edge(screen.x)) << when;
    };
    for (int second = 0; second < 40; ++second) {
        g.StepSeconds(1);
        covered("travelling");
    }
    // The ground gets a single step to cover the screen again after this jump.
    camera.transform().Parent()->SetPosition({0, 3, -10});  // the scene's return to the start
    g.Step();
    covered("sent back");
}

// The nearest mountain range leaves out only what the ground hides: in a run, whenever its
// foot is cut, the ground's top stands above the cut all across the screen and its body reaches
// below the bottom; and the foot is cut in a good share of the frames.
TEST(Ground, TheNearestRangeLeavesOutOnlyWhatTheGroundHides) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    const Camera& camera = *g.world.System<RenderSystem>()->mainCamera;
    // Ranges hang two levels below the camera, and the one wanted is recognised by having its
    // ground set.
    const MountainGenerator* nearest = nullptr;
    for (const Transform* layer : camera.transform().Children())
        for (const Transform* range : layer->Children())
            if (auto* m = range->gameObject().GetComponent<MountainGenerator>(); m && m->ground) nearest = m;
    ASSERT_NE(nearest, nullptr);
    TerrainManager& ground = Ground(g);
    int cutFrames = 0;
    const int frames = 720;
    std::vector<Vec3> tops, bottoms;
    for (int f = 0; f < frames; ++f) {
        g.Step();
        const Mesh& mesh = *nearest->GetMesh();
        float lowest = 1e9f;
        for (uint32_t i : mesh.triangles) lowest = std::min(lowest, mesh.vertices[i].y);
        // An uncut outline reaches down to -200, so a lowest drawn point there means nothing was
        // left out in this frame.
        if (lowest <= -200) continue;  // whole
        ++cutFrames;
        const CameraProjection view = camera.Projection();
        const float cut = view.WorldToScreen(nearest->transform().TransformPoint({0, lowest, 0})).y;
        // Each chunk's surface and body bottom on screen, a point a column side.
        std::vector<bool> covered(static_cast<size_t>(2 * view.halfWidth / 8) + 1);
        for (int c = 0; c < 2; ++c) {
            const GameObject& chunk = *ground.TerrainObject(c);
            const Mesh& strip = *chunk.GetComponent<MeshRenderer>()->mesh;
            const Mesh& body =
                *chunk.transform.Children()[0]->gameObject().GetComponent<MeshRenderer>()->mesh;
            // Even vertices are tops, so k - 2 and k are neighbouring surface points, while k - 1
            // and k + 1 are the body's bottom corners under them.
            for (size_t k = 2; k + 1 < strip.vertices.size(); k += 2) {
                auto at = [&](const Mesh& m, size_t i) {
                    return view.WorldToScreen(chunk.transform.TransformPoint(m.vertices[i]));
                };
                const Vec3 a = at(strip, k - 2), b = at(strip, k);
                // Drops the zero-width pieces that doubled surface points make, and whatever lies
                // off screen.
                if (!(a.x < b.x) || b.x < 0 || a.x > 2 * view.halfWidth) continue;
                // Screen y grows upwards here: both tops must clear the cut by over a pixel, and
                // both bottoms must be below 0.
                const bool solid =
                    std::min(a.y, b.y) > cut + 1 && std::max(at(body, k - 1).y, at(body, k + 1).y) < 0;
                for (size_t s = 0; s < covered.size(); ++s) {
                    const float x = 8.f * static_cast<float>(s);
                    if (a.x <= x && x <= b.x && solid) covered[s] = true;
                }
            }
        }
        for (size_t s = 0; s < covered.size(); ++s)
            ASSERT_TRUE(covered[s]) << "frame " << f << ", screen x " << 8 * s << ", cut at " << cut;
    }
    // Without this the test could pass by having no cut frame to check; over 72 of the 720 are
    // needed.
    EXPECT_GT(cutFrames, frames / 10);
}

}  // namespace rt
