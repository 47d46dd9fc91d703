/*
 * Runs particles, weapon trails, lightning bolts and mesh renderers in a small scene and checks
 * what reaches the draw list and the backend. World steps move time on by a fixed amount, so ages,
 * fades and sample counts can be worked out in advance, and the backend's triangle count tells
 * whether something was drawn. Vertices in the world draw list are in view space, so tests that
 * need world positions convert them back. Settings are made on a component after it is added and
 * before the first step or Init.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/LightningBolt.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/WeaponTrail.h"
#include "tests/engine/gfx/GfxTestScene.h"

namespace rt {

namespace {

// 20 ms a step, so counts of steps below read as times: 10 steps are 0.2 s and 25 are one 0.5 s
// lifetime.
constexpr double kFrame = 1.0 / 50;  // a whole number of frames per second

// Equal ends of the lifetime range take chance out of it. The cap of 200 is well above the 50 or
// so alive at once, so it does not interfere unless a test lowers it.
ParticleSystem& AddParticles(GfxTestScene& s) {
    GameObject& o = s.world.CreateObject("fx");
    auto& p = o.AddComponent<ParticleSystem>();
    p.emissionRate = 100;
    p.startLifetime = {0.5f, 0.5f};
    p.maxParticles = 200;
    return p;
}

TEST(ParticleSystem, SteadyCountFollowsRateTimesLifetimeAndStopLetsThemDie) {
    GfxTestScene s;
    ParticleSystem& p = AddParticles(s);
    EXPECT_TRUE(p.IsPlaying());
    // One second, twice the lifetime, so births and deaths have long been in balance.
    for (int i = 0; i < 50; ++i) s.world.Step(kFrame);
    // 100 a second living 0.5 s: about 50 alive once warmed up.
    EXPECT_NEAR(p.ParticleCount(), 50, 2);
    // Kept to compare at the end: a changed address would mean the particles' storage was
    // allocated anew.
    const auto* storage = p.Particles().data();
    for (const auto& particle : p.Particles()) EXPECT_LT(particle.age, 0.5f);

    p.Stop();
    EXPECT_TRUE(p.IsPlaying());  // the live ones play out
    // 0.2 s after the stop, the particles that were younger than 0.3 s are still alive. The 20
    // steps further on make 0.6 s, longer than any can live.
    for (int i = 0; i < 10; ++i) s.world.Step(kFrame);
    EXPECT_GT(p.ParticleCount(), 0);
    for (int i = 0; i < 20; ++i) s.world.Step(kFrame);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.Particles().data(), storage);  // no reallocation while running
}

TEST(ParticleSystem, CapsAtMaxParticlesAndFreezesWithGameTime) {
    GfxTestScene s;
    ParticleSystem& p = AddParticles(s);
    p.maxParticles = 20;
    // A burst of 500 at time 0 asks for far more than the cap of 20.
    p.bursts = {{0, 500}};
    s.world.Step(kFrame);
    EXPECT_EQ(p.ParticleCount(), 20);
    // The world still steps, but scaled time stands still, so ages must not grow.
    s.world.clock.timeScale = 0;
    auto before = p.Particles()[0].age;
    s.world.Step(kFrame);
    EXPECT_EQ(p.Particles()[0].age, before);
}

TEST(ParticleSystem, GravityDriftAndColourOverLifetimeShapeTheParticles) {
    GfxTestScene s;
    ParticleSystem& p = AddParticles(s);
    // No steady emission: the single particle from Emit is the only one, and Simulate moves it by
    // exact amounts without the world's clock.
    p.emissionRate = 0;
    p.startSpeed = {0, 0};
    p.gravity = 10;
    p.velocityOverLifetimeX = 2;
    p.startLifetime = {2, 2};
    p.colorOverLifetime = true;
    p.colorStart = {1, 1, 1, 1};
    p.colorEnd = {1, 1, 1, 0};
    p.simulationSpace = ParticleSystem::Space::World;
    p.gameObject().transform.localPosition = {3, 0, 0};
    p.Emit(1);
    p.Simulate(0.5f);
    p.gameObject().transform.localPosition = {100, 0, 0};  // world space: particles stay behind
    p.Simulate(0.5f);
    const auto& q = p.Particles()[0];
    // Born at x = 3 and drifting 2 a second for one second it is at 5. The emitter's jump to 100
    // must not carry it along.
    EXPECT_NEAR(q.position.x, 3 + 2 * 1.0f, 1e-4);
    EXPECT_LT(q.position.y, -4);  // fell under gravity
    EXPECT_NEAR(q.velocity.y, -10, 1e-4);
    s.Frame();
    ASSERT_FALSE(s.render->WorldList().vertices.empty());
    EXPECT_NEAR(s.render->WorldList().vertices[0].color.a, 0.5f, 0.02f);  // half way through its life
}

// The end point sits one unit up in the blade's own frame, so turning the blade sweeps the ribbon.
WeaponTrail& AddTrail(GfxTestScene& s) {
    GameObject& o = s.world.CreateObject("blade");
    auto& t = o.AddComponent<WeaponTrail>();
    t.trailTime = 0.2f;
    t.EndPoint().localPosition = {0, 1, 0};
    return t;
}

TEST(WeaponTrail, SamplesWhileActiveForgetsOldSamplesAndFadesOut) {
    GfxTestScene s;
    WeaponTrail& t = AddTrail(s);
    // Init(false) leaves the trail idle until Activate; Init(true) starts it at once, as the tests
    // below use it.
    t.Init(false);
    s.world.Step(kFrame);
    EXPECT_EQ(t.SampleCount(), 0);
    t.Activate();
    // 0.6 s of swinging, three times the trail's 0.2 s. What remains is 0.2 / 0.02 = 10 intervals,
    // or 11 samples.
    for (int i = 0; i < 30; ++i) {
        t.transform().localEulerAngles.z = i * 6.f;  // a swing
        s.world.Step(kFrame);
    }
    // Only the samples of the last trailTime remain.
    EXPECT_NEAR(t.SampleCount(), 11, 1);
    EXPECT_GT(s.backend->trianglesThisFrame, 0);
    const auto& v = s.render->WorldList().vertices;
    EXPECT_LT(v.front().color.a, v.back().color.a);  // the oldest end is the faintest

    t.StopSmoothly(0.5f);
    // 12 steps are 0.24 s of a 0.5 s fade, leaving 1 - 0.48 = 0.52. The 14 more make 0.52 s, just
    // past its end.
    for (int i = 0; i < 12; ++i) s.world.Step(kFrame);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(t.Fade(), 0.5f, 0.05f);
    for (int i = 0; i < 14; ++i) s.world.Step(kFrame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(s.backend->trianglesThisFrame, 0);
}

TEST(WeaponTrail, StopAtOnceThenUpdateFadeDeactivatesImmediately) {
    GfxTestScene s;
    WeaponTrail& t = AddTrail(s);
    t.Init(true);
    s.world.Step(kFrame);
    // A fade of no length must end at the next UpdateFade, without waiting for a world step, and
    // take the samples with it.
    t.StopSmoothly(0);
    t.UpdateFade();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.SampleCount(), 0);
}

// A still blade on a fast vehicle: sampled in the vehicle's frame the ribbon stays on the blade;
// sampled in the world it smears out behind.
TEST(WeaponTrail, SamplesInTheVehiclesFrameTravelWithIt) {
    for (bool inVehicle : {true, false}) {
        GfxTestScene s;
        GameObject& vehicle = s.world.CreateObject("vehicle");
        WeaponTrail& t = AddTrail(s);
        t.transform().SetParent(&vehicle.transform);
        if (inVehicle) t.space = &vehicle.transform;
        t.Init(true);
        // The vehicle goes 0.5 a step, to 4.5 in all. The trail's 0.2 s reaches back over nearly
        // all of that, so a ribbon kept in the world is far wider than 2.
        for (int i = 0; i < 10; ++i) {
            vehicle.transform.localPosition.x = i * 0.5f;
            s.world.Step(kFrame);
        }
        // Start values the wrong way round: if nothing was drawn, lowest stays above highest and
        // the assertion below fails. Its + 1 lets a ribbon of no width in x pass.
        float lowest = 1e9f, highest = -1e9f;
        for (const auto& v : s.render->WorldList().vertices) {
            float x = s.render->WorldPoint(v).x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        ASSERT_LT(lowest, highest + 1) << "drawn";
        if (inVehicle)
            EXPECT_NEAR(highest - lowest, 0, 0.01f);
        else
            EXPECT_GT(highest - lowest, 2);
    }
}

TEST(LightningBolt, EachFireIsANewJaggedPathThatFadesQuickly) {
    GfxTestScene s;
    GameObject& from = s.world.CreateObject("from");
    GameObject& to = s.world.CreateObject("to");
    to.transform.localPosition = {0, -10, 0};
    auto& bolt = s.world.CreateObject("bolt").AddComponent<LightningBolt>();
    bolt.source = from;
    bolt.destination = to;
    s.Frame();
    EXPECT_FALSE(bolt.IsVisible());
    bolt.Fire();
    // `auto` takes a copy, not a reference, so the first path survives the second Fire and can be
    // compared with it.
    auto first = bolt.Offsets();
    // 33 points make 32 segments. The first and last offsets are zero so that the bolt meets its
    // source and destination.
    EXPECT_EQ(first.size(), 33u);
    EXPECT_EQ(first.front(), 0);
    EXPECT_EQ(first.back(), 0);
    bool jagged = false;
    for (float o : first) jagged |= o != 0;
    EXPECT_TRUE(jagged);
    s.Frame();
    EXPECT_TRUE(bolt.IsVisible());
    EXPECT_GT(s.backend->trianglesThisFrame, 0);
    bolt.Fire();
    EXPECT_NE(bolt.Offsets(), first);
    // 0.3 s after the second Fire the bolt must be gone and draw nothing.
    for (int i = 0; i < 15; ++i) s.world.Step(kFrame);
    EXPECT_FALSE(bolt.IsVisible());
    EXPECT_EQ(s.backend->trianglesThisFrame, 0);
}

// A mesh is skipped only when its worked-out bounds lie off screen where it stands now.
TEST(Mesh, OffScreenMeshesAreSkippedByTheirBoundsOnly) {
    GfxTestScene s;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    GameObject& o = s.world.CreateObject("mesh");
    o.AddComponent<MeshRenderer>().mesh = mesh;
    enum class Bounds { workedOut, kept, stale };
    struct Case {
        const char* what;
        float x;
        Bounds bounds;
        int triangles;
    };
    // The cases share one mesh and run in order: the two `kept` ones rely on the bounds worked out
    // in the first.
    const Case cases[] = {
        {"on screen", 0, Bounds::workedOut, 1},
        {"moved far off screen", 500, Bounds::kept, 0},
        {"moved back", 0, Bounds::kept, 1},
        {"off screen, a vertex added since the bounds", 500, Bounds::stale, 1},
    };
    for (const Case& c : cases) {
        if (c.bounds == Bounds::workedOut) mesh->RecalculateBounds();
        // No triangle uses the new vertex, so the count stays at one. It only makes the bounds out
        // of date, and then the mesh must be drawn even at x = 500.
        if (c.bounds == Bounds::stale) mesh->vertices.push_back({0, 0, 1});
        o.transform.localPosition.x = c.x;
        s.Frame();
        EXPECT_EQ(s.backend->trianglesThisFrame, c.triangles) << c.what;
    }
}

// A mesh's triangles are checked against its vertices once, and again when either count
// changes: only triangles that fit are drawn.
TEST(MeshRenderer, DrawsOnlyTrianglesThatFitCheckedAgainWhenTheCountsChange) {
    GfxTestScene s;
    auto mesh = std::make_shared<Mesh>();
    GameObject& o = s.world.CreateObject("mesh");
    o.AddComponent<MeshRenderer>().mesh = mesh;
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The second triangle names vertex 3, while only 0 to 2 exist.
    mesh->triangles = {0, 1, 2, 2, 1, 3};
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 1) << "vertex 3 is missing";
    mesh->vertices.push_back({1, 1, 0});
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 2) << "vertex 3 added";
    // The refill has four vertices and six indices, just as before, so the counts alone would not
    // show the change. Clear has to make the next frame check again, and index 5 is then found not
    // to fit.
    mesh->Clear();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh->triangles = {0, 1, 2, 2, 1, 5};
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 1) << "rebuilt after Clear with the same counts";
}

// A mesh in its z = 0 plane leaves its vertices' z out; any other mesh, flat or not, keeps
// it. Turned about y, a vertex's z moves it across the screen, so leaving it out shows.
TEST(MeshRenderer, VerticesOutOfTheZeroPlaneKeepTheirDepth) {
    struct Case {
        const char* what;
        float z0, z1, z2;
    };
    // The z = 2 case is flat but not at zero, so a test for flatness alone would lose its depth.
    // -0 equals 0 and belongs to the zero plane.
    const Case cases[] = {
        {"in the z = 0 plane", 0, 0, 0},
        {"in the z = 2 plane", 2, 2, 2},
        {"one vertex out of the plane", 0, 0, 3},
        {"-0 and 0", -0.f, 0, -0.f},
    };
    for (const Case& c : cases) {
        GfxTestScene s;
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-1, -1, c.z0}, {1, -1, c.z1}, {0, 1, c.z2}};
        mesh->triangles = {0, 1, 2};
        mesh->RecalculateBounds();
        GameObject& o = s.world.CreateObject("mesh");
        // At 30 degrees a z of 2 shifts a vertex by 2 * sin 30 = 1 unit in x, so a dropped z
        // cannot go unnoticed.
        o.transform.localEulerAngles = {0, 30, 0};
        o.AddComponent<MeshRenderer>().mesh = mesh;
        s.Frame();
        const DrawList& list = s.render->WorldList();
        ASSERT_EQ(list.vertices.size(), 3u) << c.what;
        // The vertices are compared exactly, so the short way for flat meshes must round as the
        // full matrix product does.
        const Mat4 toView = s.camera->Projection().ToView(o.transform.LocalToWorld());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(list.vertices[i].position, toView.MultiplyPoint(mesh->vertices[i]))
                << c.what << ", vertex " << i;
    }
}

TEST(Mesh, RefillInPlaceKeepsStorageAndTheRendererFollows) {
    GfxTestScene s;
    auto mesh = std::make_shared<Mesh>();
    auto material = std::make_shared<Material>();
    material->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    GameObject& o = s.world.CreateObject("ground");
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    // Without lighting the material's colour reaches the vertices unchanged, which the exact
    // comparison below needs.
    r.lit = false;
    // Builds a strip of quads + 1 columns, each with a top and a bottom vertex: 10 quads take 22
    // vertices and 60 indices.
    auto fill = [&](int quads) {
        mesh->Clear();
        for (int i = 0; i <= quads; ++i) {
            mesh->vertices.push_back({static_cast<float>(i), 0, 0});
            mesh->vertices.push_back({static_cast<float>(i), -1, 0});
        }
        for (int i = 0; i < quads; ++i) {
            // k is the top of column i and k + 1 its bottom; k + 2 and k + 3 are the next column.
            // The quad's two triangles share the edge from k + 1 to k + 2.
            auto k = static_cast<uint32_t>(2 * i);
            mesh->triangles.insert(mesh->triangles.end(), {k, k + 1, k + 2, k + 2, k + 1, k + 3});
        }
        mesh->RecalculateBounds();
    };
    fill(10);
    const Vec3* vertices = mesh->vertices.data();
    const uint32_t* triangles = mesh->triangles.data();
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 20);
    // Fewer quads than before, so the refill fits the storage Clear leaves in place and the
    // addresses must not change. Going above 10 could move them.
    fill(8);
    EXPECT_EQ(mesh->vertices.data(), vertices);
    EXPECT_EQ(mesh->triangles.data(), triangles);
    // The bounds shrink with the mesh, from 10 to 8, rather than only growing.
    EXPECT_EQ(mesh->BoundsMax().x, 8);
    s.Frame();
    EXPECT_EQ(s.backend->trianglesThisFrame, 16);
    EXPECT_EQ(s.backend->vertices[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(material->GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));
    // A colour that was never set reads as white.
    EXPECT_EQ(material->GetColor("_TintColor"), Color::White());
}

}  // namespace

}  // namespace rt
