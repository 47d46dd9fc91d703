/*
 * Steps a whole World with the physics system in it and checks where bodies end up and which
 * contacts are reported. PhysicsWorld builds the ground and boxes and advances time in steps of a
 * sixtieth of a second, while CollisionLog, added to an object, records what that object touches.
 * Tests place objects through their transforms, set motion through Rigidbody2D, run for a while
 * and read the same places back. Each test builds its own PhysicsWorld, so no bodies or contacts
 * carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace rt {
namespace {

// Adds one entry per call, so comparing tags with a one-element vector also checks that the
// contact was reported only once.
struct CollisionLog final : Component {
    std::vector<std::string> tags;
    void OnCollisionEnter(GameObject& other) override { tags.push_back(other.tag); }
};

struct PhysicsWorld {
    World world;
    // The world has to be declared first, since this initialiser uses it. The system is handed
    // over to the world and only a reference is kept here.
    PhysicsSystem& physics = world.AddSystem(std::make_unique<PhysicsSystem>());

    GameObject& Ground(uint16_t category = CollisionCategory::Default) {
        GameObject& g = world.CreateObject("ground");
        g.tag = "Ground";
        auto& edge = g.AddComponent<EdgeCollider2D>();
        // Two segments along y = 0 from x = -10 to 10. The ground has no Rigidbody2D, yet it
        // counts as a body in BodyCount.
        edge.points = {{-10, 0}, {0, 0.0f}, {10, 0}};
        edge.material.category = category;
        return g;
    }
    GameObject& Box(Vec3 at, uint16_t category = CollisionCategory::Default,
                    uint16_t mask = 0xFFFF) {
        GameObject& b = world.CreateObject("box");
        b.tag = "Crate";
        b.transform.localPosition = at;
        b.AddComponent<Rigidbody2D>();
        auto& box = b.AddComponent<BoxCollider2D>();
        // The size is the full side length, so a box resting on the ground has its centre at y =
        // 0.25.
        box.size = {0.5f, 0.5f};
        box.material.category = category;
        box.material.mask = mask;
        return b;
    }
    void Run(double seconds) {
        // Run(1.0 / 60) makes exactly one step, because t then equals seconds; the long-ground
        // test relies on this to look at the box after each step.
        for (double t = 0; t < seconds; t += 1.0 / 60) world.Step(1.0 / 60);
    }
};

TEST(PhysicsTest, BodyFallsOntoGroundAndBothSidesHearTheContactOnce) {
    PhysicsWorld w;
    GameObject& ground = w.Ground();
    auto& groundLog = ground.AddComponent<CollisionLog>();
    GameObject& box = w.Box({0, 2, -1.5f});
    auto& boxLog = box.AddComponent<CollisionLog>();

    w.Run(2.0);
    EXPECT_NEAR(box.transform.Position().y, 0.25f, 0.03f);  // resting on its half height
    EXPECT_FLOAT_EQ(box.transform.Position().z, -1.5f);      // z is left alone
    EXPECT_EQ(groundLog.tags, std::vector<std::string>{"Crate"});
    EXPECT_EQ(boxLog.tags, std::vector<std::string>{"Ground"});
}

TEST(PhysicsTest, TimeScaleZeroStopsTheSimulation) {
    PhysicsWorld w;
    GameObject& box = w.Box({0, 2, 0});
    // The world is still stepped at scale 0, but the box must not fall. The second run shows that
    // the body picks up again once the scale is back at 1.
    w.world.clock.timeScale = 0;
    w.Run(1.0);
    EXPECT_FLOAT_EQ(box.transform.Position().y, 2.f);
    w.world.clock.timeScale = 1;
    w.Run(0.5);
    EXPECT_LT(box.transform.Position().y, 1.f);
}

TEST(PhysicsTest, VelocityGravityScaleAndSimulatedFlag) {
    PhysicsWorld w;
    GameObject& box = w.Box({0, 0, 0});
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});  // before the body exists: applied at Start
    w.Run(1.0);
    EXPECT_NEAR(box.transform.Position().x, 2.f, 0.1f);
    EXPECT_NEAR(rb->Velocity().x, 2.f, 1e-3f);

    rb->SetSimulated(false);
    // Read after simulation is switched off. At 2 units per second the box would otherwise move
    // about 1 further in the next half second.
    float x = box.transform.Position().x;
    w.Run(0.5);
    EXPECT_FLOAT_EQ(box.transform.Position().x, x);
}

TEST(PhysicsTest, MovingAKinematicObjectMovesItsBody) {
    PhysicsWorld w;
    GameObject& wall = w.world.CreateObject("wall");
    wall.tag = "Wall";
    auto& rb = wall.AddComponent<Rigidbody2D>();
    rb.bodyType = BodyType::Kinematic;
    wall.AddComponent<BoxCollider2D>().size = {0.2f, 4};
    GameObject& box = w.Box({0, 0, 0});
    box.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    auto& log = box.AddComponent<CollisionLog>();
    // Both objects were created at the origin. The wall is moved away before the first step, so
    // the log must stay empty.
    wall.transform.localPosition = {5, 0, 0};
    w.Run(0.1);
    EXPECT_TRUE(log.tags.empty());
    // The half widths are 0.1 and 0.25, so centres 0.2 apart overlap, and the contact must be
    // reported although the box itself never moved.
    wall.transform.localPosition = {0.2f, 0, 0};  // teleported onto the box
    w.Run(0.1);
    EXPECT_EQ(log.tags, std::vector<std::string>{"Wall"});
}

TEST(PhysicsTest, CategoriesFilterContacts) {
    struct Case {
        // The box lands when its mask contains the ground's category. A mask of Default leaves out
        // Character, so the box in the second row falls through, while 0xFFFF in the last row lets
        // it land. Sharing a category, as in the third row, does not help.
        uint16_t groundCategory, boxCategory, boxMask;
        bool lands;
    };
    const Case cases[] = {
        {CollisionCategory::Default, CollisionCategory::Ragdoll, CollisionCategory::Default, true},
        {CollisionCategory::Character, CollisionCategory::Ragdoll, CollisionCategory::Default, false},
        {CollisionCategory::Ragdoll, CollisionCategory::Ragdoll, CollisionCategory::Default, false},
        {CollisionCategory::Character, CollisionCategory::Default, 0xFFFF, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.Ground(c.groundCategory);
        GameObject& box = w.Box({0, 1, 0}, c.boxCategory, c.boxMask);
        w.Run(1.0);
        // The box starts at y = 1: held, it stays above 0; not held, it is below the ground line
        // after a second.
        EXPECT_EQ(box.transform.Position().y > 0, c.lands) << c.groundCategory << "/" << c.boxCategory;
    }
}

TEST(PhysicsTest, DisablingRemovesTheBodyAndEnablingMakesItAgain) {
    PhysicsWorld w;
    w.Ground();
    GameObject& box = w.Box({0, 1, 0});
    w.Run(0.05);
    EXPECT_EQ(w.physics.BodyCount(), 2u);
    // Switching the object off or on changes the count at once, without a step. After Destroy the
    // test runs the world before it counts.
    box.SetActive(false);
    EXPECT_EQ(w.physics.BodyCount(), 1u);
    box.SetActive(true);
    EXPECT_EQ(w.physics.BodyCount(), 2u);
    w.world.Destroy(box);
    w.Run(0.05);
    EXPECT_EQ(w.physics.BodyCount(), 1u);
}

TEST(PhysicsTest, CircleRollsDownASlope) {
    PhysicsWorld w;
    GameObject& slope = w.world.CreateObject("slope");
    // The line drops by half a unit per unit of x and lies at y = 4 where x is -3, so the ball
    // starts above it.
    slope.AddComponent<EdgeCollider2D>().points = {{-5, 5}, {5, 0}};
    GameObject& ball = w.world.CreateObject("ball");
    ball.transform.localPosition = {-3, 5, 0};
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().radius = 0.25f;
    w.Run(1.5);
    EXPECT_GT(ball.transform.Position().x, -2.f);
    EXPECT_LT(ball.GetComponent<Rigidbody2D>()->AngularVelocity(), 0.f);  // rolling clockwise
}

// An edge collider is solid from both sides: what falls onto it from above rests on it, what
// rises into it from below is held under it, also after being carried from one side to the other.
TEST(PhysicsTest, AnEdgeHoldsBodiesOnEitherSide) {
    PhysicsWorld w;
    w.Ground();
    GameObject& above = w.Box({-3, 2, 0});
    GameObject& below = w.Box({3, -2, 0});
    below.GetComponent<Rigidbody2D>()->SetGravityScale(-1);  // falls upwards
    w.Run(2.0);
    EXPECT_NEAR(above.transform.Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below.transform.Position().y, -0.25f, 0.03f);

    // Each box is put on the other side of the line and its gravity reversed, so it meets the face
    // it has not touched before.
    above.transform.localPosition = {-3, -1, 0};
    above.GetComponent<Rigidbody2D>()->SetGravityScale(-1);
    below.transform.localPosition = {3, 1, 0};
    below.GetComponent<Rigidbody2D>()->SetGravityScale(1);
    w.Run(2.0);
    EXPECT_NEAR(above.transform.Position().y, -0.25f, 0.03f);
    EXPECT_NEAR(below.transform.Position().y, 0.25f, 0.03f);
}

// A long ground lies in pieces: a box sliding over many of their seams neither catches nor
// hears the ground more than once, and the pieces move, go and come back with the collider.
TEST(PhysicsTest, ALongGroundInPiecesActsAsOneChain) {
    PhysicsWorld w;
    GameObject& ground = w.world.CreateObject("ground");
    ground.tag = "Ground";
    auto& edge = ground.AddComponent<EdgeCollider2D>();
    edge.points.clear();
    // 401 points, 0.1 apart, give 400 segments from x = -20 to 20.
    for (int i = 0; i <= 400; ++i) edge.points.push_back({-20 + 0.1f * static_cast<float>(i), 0});
    // Without friction the box should keep its speed of 8, so a clear loss would mean that it
    // caught on a seam.
    edge.material.friction = 0;
    GameObject& box = w.Box({-15, 0.3f, 0});
    auto& log = box.AddComponent<CollisionLog>();
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->SetVelocity({8, 0});
    // Tracked after each step, because a short dip at a seam would no longer show at the end. At
    // rest the centre is at 0.25, so anything down to 0.2 is too low.
    float lowest = 1;
    // 150 steps are 2.5 seconds, which at speed 8 takes the box 20 units, from x = -15 to about 5.
    for (int i = 0; i < 150; ++i) {
        w.Run(1.0 / 60);
        lowest = std::min(lowest, box.transform.Position().y);
    }
    EXPECT_GT(box.transform.Position().x, -15 + 8 * 2.5f - 0.5f);  // about 60 seams passed at full speed
    EXPECT_NEAR(rb->Velocity().x, 8, 0.05f);
    EXPECT_GT(lowest, 0.2f);
    EXPECT_EQ(log.tags, std::vector<std::string>{"Ground"});

    rb->SetVelocity({});
    // The ground is moved by its transform alone. The box must follow it down to -1 + 0.25 =
    // -0.75.
    ground.transform.localPosition = {0, -1, 0};
    w.Run(1.0);
    EXPECT_NEAR(box.transform.Position().y, -0.75f, 0.03f);  // every piece went down with it

    edge.SetEnabled(false);
    w.Run(0.5);
    EXPECT_LT(box.transform.Position().y, -1.f);  // every piece went with the collider
    edge.SetEnabled(true);
    // By now the box has fallen past the line. It is lifted back above it so that it can land on
    // the restored ground; from below it could not come to rest on top.
    box.transform.localPosition = {0, 2, 0};
    w.Run(1.0);
    EXPECT_NEAR(box.transform.Position().y, -0.75f, 0.03f);
}

}  // namespace
}  // namespace rt
